#pragma once

#include "platform/fluid/FluidSolver.h"
#include "platform/scene/Component.h"

#include <vector>

// The level component of a chunk: registers itself with the game manager when created, and keeps the fluid inside
// its area (m_width x m_height round its node) while it lives: what flows out of it drains away.
class Level final : public platform::Component
{
  public:
    float m_width = 6.0f;
    float m_height = 10.5f;
    platform::Weak<platform::Component> m_collisionEventsHandler;
    std::vector<platform::Weak<platform::Node>> m_walls;
    // The pins that win the level, in the order to pull them: the hint shows the next one.
    std::vector<platform::Weak<platform::Node>> m_solution;
    // A win within this many seconds of play earns the level's star; 0 gives no star.
    float m_parSeconds = 0.0f;
    // The level's idea is the order of its pins: no other plan may win (the solver checks it).
    bool m_onlyWinningOrder = false;

  protected:
    void Awake() override;
    void Start() override;  // the fluid's bounds, once the chunk stands where it belongs
    void Update() override; // developer-mode outline of the level area
    void OnDestroy() override;

  private:
    platform::Weak<platform::FluidSolver> m_fluidSolver;
    int m_fluidBoundsTicket = 0;
};
