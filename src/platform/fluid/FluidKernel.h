#pragma once

#include <vector>

namespace platform
{

// Smoothing kernel W(r) = (1 - r/h)^3, scaled so that a particle inside fluid at rest sums to 1. Its
// gradient stays finite and non-zero at short range, so close particles always push each other apart.
//
// Walls count as fluid at rest beyond their surface: a particle whose kernel reaches d past a flat wall's edge
// receives the integral of W over the half-plane beyond, so it feels as dense there as inside the fluid.
class FluidKernel
{
public:
    FluidKernel(float radius, float restSpacing);

    float Radius() const
    {
        return m_radius;
    }
    float RadiusSquared() const
    {
        return m_radiusSquared;
    }
    float InvRadius() const
    {
        return m_invRadius;
    }
    // Neighbour distance and row height of the hexagonal packing of fluid at rest.
    float Pitch() const
    {
        return m_pitch;
    }
    float RowHeight() const
    {
        return m_rowHeight;
    }
    // How far past a wall's surface the fluid it stands for begins, measured from a resting particle's centre.
    float WallOffset() const
    {
        return m_wallOffset;
    }
    // W at r = 0.
    float Self() const
    {
        return m_scale;
    }
    // W as a function of q = 1 - r/h.
    float Value(float q) const
    {
        return m_scale * q * q * q;
    }
    // Magnitude of dW/dr as a function of q = 1 - r/h.
    float Slope(float q) const
    {
        return m_gradientScale * q * q;
    }

    // Density a wall adds when the half-plane beyond it starts d from the particle (negative: the particle is
    // past it), and its derivative with respect to d (never positive).
    void Boundary(float d, float& value, float& slope) const;

private:
    static constexpr int BOUNDARY_SAMPLES = 256;

    float m_radius;
    float m_radiusSquared;
    float m_invRadius;
    float m_wallOffset;
    float m_pitch = 0.0f;
    float m_rowHeight = 0.0f;
    float m_scale = 1.0f;
    float m_gradientScale = 1.0f;
    // Tables over d in [-h, h].
    std::vector<float> m_boundaryValue;
    std::vector<float> m_boundarySlope;
};

} // namespace platform
