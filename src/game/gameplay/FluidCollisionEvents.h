#pragma once

#include "platform/fluid/FluidFixedUpdater.h"
#include "platform/fluid/FluidSolver.h"
#include "platform/scene/Component.h"

// The scene's fluid dispatcher: holds the solver the actors subscribe to and switches its stepping with itself.
class FluidCollisionEvents final : public platform::Component
{
  public:
    platform::Weak<platform::FluidSolver> m_solver; // the solver on the same node when left empty
    platform::Weak<platform::FluidFixedUpdater> m_fixedUpdater;

    // The first dispatcher on an active node in the loaded scenes, and its solver; none without one.
    static FluidCollisionEvents* GetCollisionEvent();
    static platform::FluidSolver* GetSolver();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
