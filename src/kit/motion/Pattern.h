#pragma once

#include "PatternMovement.h"

#include "platform/scene/Component.h"

#include <vector>

namespace VXGameplay
{
// Plays the PatternMovements on its own node one after another, as a ring or a ping-pong, handing each
// movement's leftover time to the next so the sequence does not drift.
class Pattern final : public platform::Component
{
  public:
    std::vector<platform::Weak<PatternMovement>> m_movements; // filled when created, in the node's order
    int m_current = -1;
    bool m_backWards = false;
    float m_speedMultiplier = 1.0f;
    float m_timeOffset = 0.0f; // time carried into the next movement
    bool m_pingpong = false;
    bool m_playOnStart = true;

    // Advances to the next movement and plays it.
    void PlayPattern()
    {
        PlayNext();
    }
    // Stops the running movement without resetting its node.
    void StopPattern();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void PlayNext();
    void Advance();
    void MovementFinished(float leftover);
};
} // namespace VXGameplay
