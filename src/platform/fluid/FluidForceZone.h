#pragma once

#include "platform/scene/Component.h"

namespace platform
{
class FluidSolver;

// While enabled on an active node, pushes the fluid's particles away from the node's position: within m_radius, an
// acceleration of m_intensity at the centre fading as (1 - distance / radius)^m_falloff towards the rim. Negative
// intensities pull inwards.
class FluidForceZone final : public Component
{
  public:
    // None: the solver on this node or an ancestor, else the first in the loaded scenes.
    Weak<FluidSolver> m_solver;
    float m_radius = 1.0f;
    // Units per second squared.
    float m_intensity = 100.0f;
    float m_falloff = 1.0f;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Weak<FluidSolver> m_registered;
};

} // namespace platform
