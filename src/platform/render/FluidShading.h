#pragma once

#include <vector>

namespace platform
{
// What the liquid's shading needs, worked out once a frame per column, per row and per depth below the surface, so
// that shading a cell takes no sine, exponential or power. The waves of light on a clear liquid and the churning of a
// glowing one are sines of a column term plus a row term: sin(a + b) = sin a cos b + cos a sin b, from the tables.
class FluidShading
{
  public:
    // Density of one lone particle at its centre is 1; the surface lies where the field crosses this.
    static constexpr float THRESHOLD = 0.5f;

    // Columns x0..x1 and rows y0..y1 of the field, `unitsPerCell` world units a cell, depths up to `maxDepth` cells.
    void Prepare(float time, float unitsPerCell, int x0, int x1, int y0, int y1, int maxDepth);

    // A clear liquid's slow bands of light, -1..1.
    float Wave(int x, int y) const
    {
        const int i = x - m_x0, j = y - m_y0;
        return m_waveSin[i] * m_waveRowCos[j] + m_waveCos[i] * m_waveRowSin[j];
    }
    // How a glowing liquid churns, 0..1.
    float Churn(int x, int y) const
    {
        const int i = x - m_x0, j = y - m_y0;
        const float along = m_churnSin[i] * m_churnRowCos[j] + m_churnCos[i] * m_churnRowSin[j];
        const float across = m_crossRowSin[j] * m_crossCos[i] + m_crossRowCos[j] * m_crossSin[i];
        return 0.5f + 0.5f * along * across;
    }

    // By depth below the surface, in cells: how much darker a deep clear liquid is (a factor), the light near the top,
    // whether the bands of light show, and how much of a glowing liquid's heat shows.
    float Darkness(int depth) const
    {
        return m_dark[Clamped(depth)];
    }
    float NearTop(int depth) const
    {
        return m_near[Clamped(depth)];
    }
    bool Rippled(int depth) const
    {
        return m_rippled[Clamped(depth)] != 0;
    }
    float HeatDepth(int depth) const
    {
        return m_heat[Clamped(depth)];
    }

  private:
    int Clamped(int depth) const
    {
        return depth < m_maxDepth ? depth : m_maxDepth;
    }

    int m_x0 = 0, m_y0 = 0, m_maxDepth = 0;
    std::vector<float> m_waveSin, m_waveCos, m_churnSin, m_churnCos, m_crossSin, m_crossCos; // by column
    std::vector<float> m_waveRowSin, m_waveRowCos, m_churnRowSin, m_churnRowCos, m_crossRowSin, m_crossRowCos; // row
    std::vector<float> m_dark, m_near, m_heat; // by depth
    std::vector<unsigned char> m_rippled;
};
} // namespace platform
