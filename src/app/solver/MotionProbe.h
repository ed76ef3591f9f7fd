#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Object.h"

#include <vector>

namespace platform
{
class Node;
}

namespace pinflow
{
// Tells when the world has come to rest: no body, pin, character or fluid particle faster than a small speed for
// SETTLE_SECONDS on end. Nodes moved by code (a sliding pin, a walking character) count by how far they moved.
class MotionProbe
{
  public:
    static constexpr float BODY_SPEED = 0.05f; // units per second
    static constexpr float FLUID_SPEED = 0.5f; // units per second; fluid at rest still jiggles a little
    static constexpr float SETTLE_SECONDS = 0.3f;

    // Measures one frame of dt seconds; call after each tick. Only what lies inside the level counts: a drop or
    // a body that has left it falls for ever and plays no part.
    void Sample(float dt);
    // Forgets the quiet time so far (after a pull, the world starts again).
    void Restart();
    bool Settled() const
    {
        return m_quietSeconds >= SETTLE_SECONDS;
    }
    float LastBodySpeed() const
    {
        return m_bodySpeed;
    }
    float LastFluidSpeed() const
    {
        return m_fluidSpeed;
    }

  private:
    struct Tracked
    {
        platform::Weak<platform::Node> node;
        platform::Vector3 position;
    };
    float BodySpeed(float dt);
    float FluidSpeed() const;
    bool InPlay(const platform::Vector3& position) const;

    std::vector<Tracked> m_tracked;
    platform::Vector3 m_levelMin{-1e9f};
    platform::Vector3 m_levelMax{1e9f};
    float m_quietSeconds = 0.0f;
    float m_bodySpeed = 0.0f;
    float m_fluidSpeed = 0.0f;
};
} // namespace pinflow
