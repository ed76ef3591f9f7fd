#pragma once

#include "platform/fluid/FluidFixedUpdater.h"
#include "platform/fluid/FluidSolver.h"
#include "platform/scene/Component.h"

// The scene's fluid contact dispatcher: names the solver the fluid-reacting actors subscribe to, and starts and
// stops the fluid with itself by enabling and disabling its fixed-step updater. One is expected in the loaded
// scenes.
class FluidCollisionEvents final : public platform::Component
{
  public:
    // Left empty on the template: the solver on this node.
    platform::Weak<platform::FluidSolver> m_solver;
    platform::Weak<platform::FluidFixedUpdater> m_fixedUpdater;

    // The m_solver of the first FluidCollisionEvents on an active node in the loaded scenes; nullptr when none.
    static platform::FluidSolver* GetSolver();
    // The first FluidCollisionEvents on an active node in the loaded scenes; nullptr when none.
    static FluidCollisionEvents* GetCollisionEvent();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
