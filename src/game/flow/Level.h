#pragma once

#include "platform/scene/Component.h"

#include <vector>

// The level component of a chunk: registers itself with the game manager when created.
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

  protected:
    void Awake() override;
    void Update() override; // developer-mode outline of the level area
};
