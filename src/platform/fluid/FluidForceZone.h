#pragma once

#include "FluidSolver.h"
#include "platform/scene/Component.h"

namespace platform
{
// A round zone at its node that pushes particles away from its centre while enabled (blasts switch it on briefly).
class FluidForceZone final : public Component
{
public:
    float m_radius = 3.0f;
    float m_strength = 400.0f;  // acceleration at the centre, units per second squared
    float m_falloff = 1.0f;
    Weak<FluidSolver> m_solver;  // the scene's solver when left empty

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    FluidRadialForce* Force();
    int m_force = -1;
};
}  // namespace platform
