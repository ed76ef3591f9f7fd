#include "FluidKernel.h"

#include <algorithm>
#include <cmath>

namespace platform
{

FluidKernel::FluidKernel(float radius, float restSpacing)
    : m_radius(radius), m_radiusSquared(radius * radius), m_invRadius(1.0f / radius), m_wallOffset(0.0f)
{
    // Normalise by the sum over a hexagonal lattice with spacing^2 of area per particle, the particle itself
    // included: fluid settles into that packing, a square one would collapse into it. Keep the share of the rows at
    // and above the particle's for calibrating walls.
    const double pitch = restSpacing * std::sqrt(2.0 / std::sqrt(3.0));
    const double rowHeight = 0.5 * std::sqrt(3.0) * pitch;
    m_pitch = static_cast<float>(pitch);
    m_rowHeight = static_cast<float>(rowHeight);
    const int reach = static_cast<int>(std::ceil(radius / rowHeight)) + 1;
    double sum = 0.0;
    double upperHalf = 0.0;
    for (int b = -reach; b <= reach; ++b)
    {
        const double shift = (b & 1) != 0 ? 0.5 : 0.0;
        for (int a = -reach; a <= reach; ++a)
        {
            const double dx = (a + shift) * pitch;
            const double dy = b * rowHeight;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r < radius)
            {
                const double q = 1.0 - r / radius;
                sum += q * q * q;
                upperHalf += b >= 0 ? q * q * q : 0.0;
            }
        }
    }
    const double scale = 1.0 / sum;
    m_scale = static_cast<float>(scale);
    m_gradientScale = 3.0f * m_scale * m_invRadius;

    // Line integrals of W across the kernel at each offset, then their running sum from the rim inwards; both per
    // unit of particle area, so that the result is in the same units as the particle sums.
    const double h = radius;
    const double area = static_cast<double>(restSpacing) * restSpacing;
    const int n = BOUNDARY_SAMPLES;
    const double step = 2.0 * h / (n - 1);
    std::vector<double> line(n, 0.0);
    constexpr int QUADRATURE = 96;
    for (int k = 0; k < n; ++k)
    {
        const double y = -h + step * k;
        const double halfChord = std::sqrt(std::max(0.0, h * h - y * y));
        double integral = 0.0;
        for (int m = 0; m < QUADRATURE; ++m)
        {
            const double x = -halfChord + (m + 0.5) * (2.0 * halfChord / QUADRATURE);
            const double q = 1.0 - std::sqrt(x * x + y * y) / h;
            integral += q > 0.0 ? scale * q * q * q : 0.0;
        }
        line[k] = integral * (2.0 * halfChord / QUADRATURE) / area;
    }
    std::vector<double> value(n, 0.0);
    for (int k = n - 2; k >= 0; --k)
    {
        value[k] = value[k + 1] + 0.5 * (line[k] + line[k + 1]) * step;
    }
    // The smooth integral misses the lattice's peak at short range; scale it so that a particle resting on a wall
    // with fluid at rest spacing above it sums to exactly 1.
    const double restOffset = 0.5 * rowHeight;
    const double position = (restOffset + h) / step;
    const int k0 = std::min(static_cast<int>(position), n - 2);
    const double t = position - k0;
    const double restValue = value[k0] + t * (value[k0 + 1] - value[k0]);
    m_wallOffset = static_cast<float>(restOffset);
    const double calibration = restValue > 0.0 ? (1.0 - upperHalf / sum) / restValue : 1.0;
    m_boundaryValue.resize(n);
    m_boundarySlope.resize(n);
    for (int k = 0; k < n; ++k)
    {
        m_boundaryValue[k] = static_cast<float>(calibration * value[k]);
        m_boundarySlope[k] = static_cast<float>(-calibration * line[k]);
    }
}

void FluidKernel::Boundary(float d, float& value, float& slope) const
{
    const float position = (d + m_radius) * (static_cast<float>(BOUNDARY_SAMPLES - 1) / (2.0f * m_radius));
    if (!(position < static_cast<float>(BOUNDARY_SAMPLES - 1)))
    {
        value = 0.0f;
        slope = 0.0f;
        return;
    }
    if (position <= 0.0f)
    {
        value = m_boundaryValue[0];
        slope = 0.0f;
        return;
    }
    const int k = static_cast<int>(position);
    const float t = position - static_cast<float>(k);
    value = m_boundaryValue[k] + t * (m_boundaryValue[k + 1] - m_boundaryValue[k]);
    slope = m_boundarySlope[k] + t * (m_boundarySlope[k + 1] - m_boundarySlope[k]);
}

} // namespace platform
