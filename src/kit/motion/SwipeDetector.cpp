/*
 * Turns a press and release of mouse button 0 into at most one swipe event. Update stores the
 * position and clock time of the press, then on release passes the travelled vector and elapsed
 * time to Classify, which only decides and changes no state. Update then invokes the matching
 * event list.
 */
#include "SwipeDetector.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

#include <cmath>
#include <limits>

namespace VXGameplay
{
namespace
{
// Rounded to seven figures (a hair above math::RAD2DEG); kept so a swipe right on the angle limit sorts as before.
constexpr float DEGREES_PER_RADIAN = 57.29578f;
// The angle to an axis's opposite direction.
constexpr float HALF_TURN_DEGREES = 180.0f;

float AngleDegrees(const platform::Vector2& unit, const platform::Vector2& axis)
{
    // Rounding can push the dot product of unit vectors just past 1, where acos returns NaN.
    float dot = platform::math::Clamp(glm::dot(unit, axis), -1.0f, 1.0f);
    return std::acos(dot) * DEGREES_PER_RADIAN;
}
} // namespace

SwipeDetector::Swipe SwipeDetector::Classify(const platform::Vector2& delta, float elapsedSeconds) const
{
    const float length = glm::length(delta);
    float speed;
    // Press and release at the same clock time would divide by zero; any movement then counts as
    // infinitely fast, leaving the distance test to decide.
    if (elapsedSeconds > 0.0f)
        speed = length / elapsedSeconds;
    else
        speed = length > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
    if (!(speed > m_minSpeed && length > m_minDist))
        return Swipe::NONE;
    const platform::Vector2 d = delta / length;
    // Measured from the leftward axis, so a delta of (-100, 0) in 0.05 s has speed 2000 and angle
    // 0, and with the default limits yields RIGHT.
    const float a = AngleDegrees(d, platform::Vector2(-1.0f, 0.0f));
    if (a < m_maxAngleDiff)
        return Swipe::RIGHT;
    if (HALF_TURN_DEGREES - a < m_maxAngleDiff)
        return Swipe::LEFT;
    // Horizontal tests come first and win where sectors overlap, which needs a limit above 45
    // degrees. With a limit below 45, diagonals between the sectors match nothing.
    const float b = AngleDegrees(d, platform::Vector2(0.0f, 1.0f));
    if (b < m_maxAngleDiff)
        return Swipe::UP;
    if (HALF_TURN_DEGREES - b < m_maxAngleDiff)
        return Swipe::DOWN;
    return Swipe::NONE;
}

void SwipeDetector::Update()
{
    const platform::Vector3 pointer = platform::Input::MousePosition();
    if (platform::Input::GetMouseButtonDown(0))
    {
        m_startPos = platform::Vector2(pointer.x, pointer.y);
        m_mouseDownTime = platform::Time::time;
    }
    if (!platform::Input::GetMouseButtonUp(0))
        return;
    const platform::Vector2 delta = platform::Vector2(pointer.x, pointer.y) - m_startPos;
    switch (Classify(delta, platform::Time::time - m_mouseDownTime))
    {
    case Swipe::UP:
        m_onSwipeUp.Invoke();
        break;
    case Swipe::DOWN:
        m_onSwipeDown.Invoke();
        break;
    case Swipe::LEFT:
        m_onSwipeLeft.Invoke();
        break;
    case Swipe::RIGHT:
        m_onSwipeRight.Invoke();
        break;
    case Swipe::NONE:
        break;
    }
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::SwipeDetector, FIELD(m_maxAngleDiff), FIELD(m_minDist), FIELD(m_minSpeed),
                   FIELD(m_onSwipeUp), FIELD(m_onSwipeDown), FIELD(m_onSwipeLeft), FIELD(m_onSwipeRight))
