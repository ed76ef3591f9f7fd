#pragma once

#include "platform/scene/Component.h"

#include <vector>

namespace platform
{
class FluidSolver;

// Steps its solvers once per physics step, before the rigid bodies move. Enabling it starts the simulation,
// disabling it stops it (and its contact reports).
class FluidFixedUpdater final : public Component
{
  public:
    // None listed: the solver on this node.
    std::vector<Weak<FluidSolver>> m_solvers;

  protected:
    void FixedUpdate() override;
};

} // namespace platform
