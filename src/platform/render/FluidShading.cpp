#include "FluidShading.h"

#include <algorithm>

#include <cmath>

namespace platform
{
namespace
{
// Depths below the surface, in world units: liquid darkens by up to DEEP_DARKEN from DARKEN_FROM to DARKEN_TO down,
// its lightening near the top fades over NEAR_TOP, a glowing one is fully hot HEAT_DEPTH down, and the light
// bands show only below RIPPLE_DEPTH (the rim owns the surface).
constexpr float DEEP_DARKEN = 0.3f, DARKEN_FROM = 0.15f, DARKEN_TO = 2.4f;
constexpr float NEAR_TOP = 0.3f, HEAT_DEPTH = 0.3f, RIPPLE_DEPTH = 0.12f;

float SmoothStep(float edge0, float edge1, float x)
{
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

void FluidShading::Prepare(float time, float unitsPerCell, int x0, int x1, int y0, int y1, int maxDepth)
{
    m_x0 = x0;
    m_y0 = y0;
    const size_t columns = static_cast<size_t>(std::max(0, x1 - x0 + 1));
    const size_t rows = static_cast<size_t>(std::max(0, y1 - y0 + 1));
    for (auto* column : {&m_waveSin, &m_waveCos, &m_churnSin, &m_churnCos, &m_crossSin, &m_crossCos})
        column->resize(columns);
    for (auto* row : {&m_waveRowSin, &m_waveRowCos, &m_churnRowSin, &m_churnRowCos, &m_crossRowSin, &m_crossRowCos})
        row->resize(rows);
    // The bands' and the churn's rates (per world unit and per second) are unrelated to each other, so their
    // patterns never visibly repeat.
    for (size_t i = 0; i < columns; ++i)
    {
        const float wx = static_cast<float>(x0 + static_cast<int>(i)) * unitsPerCell;
        m_waveSin[i] = std::sin(wx * 5.3f);
        m_waveCos[i] = std::cos(wx * 5.3f);
        m_churnSin[i] = std::sin(wx * 3.7f);
        m_churnCos[i] = std::cos(wx * 3.7f);
        const float cross = 1.3f * std::sin(wx * 2.3f + time * 0.45f);
        m_crossSin[i] = std::sin(cross);
        m_crossCos[i] = std::cos(cross);
    }
    for (size_t j = 0; j < rows; ++j)
    {
        const float wy = static_cast<float>(y0 + static_cast<int>(j)) * unitsPerCell;
        const float wave = time * 1.7f + 1.8f * std::sin(wy * 3.1f - time * 0.9f);
        m_waveRowSin[j] = std::sin(wave);
        m_waveRowCos[j] = std::cos(wave);
        const float churn = time * 0.8f + 1.6f * std::sin(wy * 2.9f - time * 0.55f);
        m_churnRowSin[j] = std::sin(churn);
        m_churnRowCos[j] = std::cos(churn);
        const float cross = wy * 4.3f + time * 0.6f;
        m_crossRowSin[j] = std::sin(cross);
        m_crossRowCos[j] = std::cos(cross);
    }

    m_maxDepth = std::max(0, maxDepth);
    const size_t depths = static_cast<size_t>(m_maxDepth) + 1;
    m_dark.resize(depths);
    m_near.resize(depths);
    m_heat.resize(depths);
    m_rippled.resize(depths);
    for (size_t d = 0; d < depths; ++d)
    {
        const float depth = static_cast<float>(d) * unitsPerCell;
        m_dark[d] = 1.0f - DEEP_DARKEN * SmoothStep(DARKEN_FROM, DARKEN_TO, depth);
        m_near[d] = std::exp(-depth / NEAR_TOP);
        m_heat[d] = SmoothStep(0.0f, HEAT_DEPTH, depth);
        m_rippled[d] = depth > RIPPLE_DEPTH ? 1 : 0;
    }
}
} // namespace platform
