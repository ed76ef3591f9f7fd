#pragma once

#include "FluidSolver.h"
#include "platform/scene/Component.h"

namespace platform
{
// Advances a solver once per physics step while enabled; disabling it stops the simulation and its reports.
class FluidFixedUpdater final : public Component
{
public:
    Weak<FluidSolver> m_solver;  // the solver on the same node when left empty

protected:
    void Awake() override;
    void FixedUpdate() override;
};
}  // namespace platform
