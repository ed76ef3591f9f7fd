/*
 * Checks which direction event a pointer drag fires, depending on its distance, speed and angle.
 * SwipeFixture listens to the four events and records their names in order, and Drag feeds a press
 * and a release through the input queue with engine frames between them. The angle test bypasses
 * input and calls Classify directly with a movement and a duration. Speed is measured on the game
 * clock, so the time scale takes part in the result.
 */
#include "kit/motion/SwipeDetector.h"

#include "MotionTestSupport.h"

#include "platform/input/Input.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using VXGameplay::SwipeDetector;
using Swipe = VXGameplay::SwipeDetector::Swipe;

namespace
{
struct SwipeFixture
{
    Engine engine;
    // Members are initialised in declaration order, so the engine exists before the node is
    // created.
    SwipeDetector& detector = Node::Create("Swipes")->AddComponent<SwipeDetector>();
    std::vector<std::string> fired;

    SwipeFixture()
    {
        // The listeners capture this fixture's address, so it must stay in place while the
        // detector can fire.
        detector.m_onSwipeUp.AddListener(Callback<>::Lambda([this] { fired.push_back("up"); }));
        detector.m_onSwipeDown.AddListener(Callback<>::Lambda([this] { fired.push_back("down"); }));
        detector.m_onSwipeLeft.AddListener(Callback<>::Lambda([this] { fired.push_back("left"); }));
        detector.m_onSwipeRight.AddListener(Callback<>::Lambda([this] { fired.push_back("right"); }));
        engine.Tick(0.05f);
    }

    // Presses at from, releases at to after `seconds` of real time in frames of 0.05 s.
    void Drag(Vector2 from, Vector2 to, float seconds)
    {
        Input::QueuePointer(Input::PointerAction::Press, from);
        engine.Tick(0.05f);
        // The press takes one frame, then frames - 1 idle ticks follow before the one that handles
        // the release, so the drag lasts `frames` ticks: 0.1 s is one idle tick plus the release.
        // A time that rounds to zero, such as 0.01 s, still lasts one frame of 0.05 s.
        const int frames = static_cast<int>(std::lround(seconds / 0.05f));
        for (int i = 1; i < frames; ++i)
            engine.Tick(0.05f);
        Input::QueuePointer(Input::PointerAction::Release, to);
        engine.Tick(0.05f);
    }
};
} // namespace

TEST(SwipeDetector, FastEnoughLongEnoughSwipesFireTheirDirection)
{
    struct Case
    {
        const char* name;
        Vector2 delta;
        float seconds;
        std::vector<std::string> fired;
    };
    // Horizontal events are named for the side opposite the finger's motion; vertical ones follow it.
    const std::vector<Case> cases{
        {"left 2000 px/s", {-100, 0}, 0.05f, {"right"}},
        {"left 1000 px/s", {-100, 0}, 0.1f, {}},
        {"right", {100, 0}, 0.05f, {"left"}},
        {"up", {0, 100}, 0.05f, {"up"}},
        {"down", {0, -100}, 0.05f, {"down"}},
        {"too short", {-50, 0}, 0.01f, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SwipeFixture f;
        f.Drag({300, 400}, Vector2(300, 400) + c.delta, c.seconds);
        EXPECT_EQ(f.fired, c.fired);
    }
}

TEST(SwipeDetector, AnglesAreTestedStrictlyWithTheHorizontalFirst)
{
    SwipeDetector detector;
    auto at = [](float degreesFromRight) {
        float r = degreesFromRight * math::DEG2RAD;
        return Vector2(std::cos(r), std::sin(r)) * 200.0f;
    };
    // A diagonal is 45 degrees from both axes. With the strict comparison it belongs to neither,
    // whichever way it points.
    EXPECT_EQ(detector.Classify(Vector2(100, 100), 0.05f), Swipe::NONE);
    EXPECT_EQ(detector.Classify(Vector2(-100, -100), 0.05f), Swipe::NONE);
    // 50 degrees is 40 away from straight up, and -130 is 40 away from straight down.
    EXPECT_EQ(detector.Classify(at(50), 0.05f), Swipe::UP);
    EXPECT_EQ(detector.Classify(at(-130), 0.05f), Swipe::DOWN);
    EXPECT_EQ(detector.Classify(at(170), 0.05f), Swipe::RIGHT);
    detector.m_maxAngleDiff = 60.0f;
    // With a limit of 60 the same movement is within reach of the horizontal (50) and the vertical
    // (40). The horizontal is tested first and wins although the vertical is nearer.
    EXPECT_EQ(detector.Classify(at(50), 0.05f), Swipe::LEFT);
    // No movement in no time has neither a speed nor a direction, and must give NONE.
    EXPECT_EQ(detector.Classify(Vector2(0, 0), 0.0f), Swipe::NONE);
}

TEST(SwipeDetector, PressAndReleaseInOneFrameNeverSwipes)
{
    SwipeFixture f;
    // Both events are queued before the tick and so arrive in the same frame. The second tick
    // would reveal an event that fires a frame late.
    Input::QueuePointer(Input::PointerAction::Press, {300, 400});
    Input::QueuePointer(Input::PointerAction::Release, {300, 400});
    f.engine.Tick(0.05f);
    f.engine.Tick(0.05f);
    EXPECT_TRUE(f.fired.empty());
}

TEST(SwipeDetector, SlowTimeScaleMeasuresSwipesFaster)
{
    SwipeFixture f;
    // 100 px in 0.2 s of real time is 500 px/s; at a quarter time scale the game clock sees 0.05 s.
    Time::timeScale = 0.25f;
    // On the game clock this is 100 px in 0.05 s, or 2000 px/s, which is enough to fire.
    f.Drag({300, 400}, {200, 400}, 0.2f);
    EXPECT_EQ(f.fired, std::vector<std::string>{"right"});
}
