#pragma once

#include "platform/data/EventList.h"
#include "platform/scene/Component.h"

namespace VXGameplay
{
// Recognises quick straight swipes of the primary pointer in four directions and fires designer-wired events.
// The horizontal events are named for the side opposite the finger's motion; the vertical ones follow it.
class SwipeDetector final : public platform::Component
{
  public:
    float m_maxAngleDiff = 45.0f; // degrees between the swipe and an axis
    float m_minDist = 60.0f;      // screen pixels
    float m_minSpeed = 1500.0f;   // screen pixels per second of game clock
    platform::EventList m_onSwipeUp;
    platform::EventList m_onSwipeDown;
    platform::EventList m_onSwipeLeft;
    platform::EventList m_onSwipeRight;
    platform::Vector2 m_startPos{0.0f, 0.0f};
    float m_mouseDownTime = 0.0f;

    // Which event a released swipe fires (none when it is too short, too slow or off the axes).
    enum class Swipe
    {
        NONE,
        UP,
        DOWN,
        LEFT,
        RIGHT
    };
    Swipe Classify(const platform::Vector2& delta, float elapsedSeconds) const;

  protected:
    void Update() override;
};
} // namespace VXGameplay
