/*
 * Checks when coroutine routines start, resume and end relative to engine frames. Waiter supplies
 * routines that record their steps in a log or note the frame they resumed on. A test starts one
 * through the component, drives the engine with fixed tick lengths and compares the record. Nodes
 * being deactivated or destroyed, and the time scale, are changed between ticks to see which
 * routines go on.
 */
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace
{
class Waiter final : public Component
{
  public:
    std::vector<std::string> log;
    // Stays -1 until a wait has finished, which lets a test tell a frozen wait from one that
    // ended.
    int resumedAtFrame = -1;
    int childDoneFrame = -1;

    Routine WaitScaled(double seconds)
    {
        log.push_back("begin");
        co_await WaitSeconds{seconds};
        resumedAtFrame = Time::frameCount;
        log.push_back("end");
    }
    Routine WaitReal(double seconds)
    {
        co_await WaitRealSeconds{seconds};
        resumedAtFrame = Time::frameCount;
    }
    // Started at frame 0, its two waits end at frames 1 and 2, so it records 2.
    Routine Child()
    {
        co_await NextFrame{};
        co_await NextFrame{};
        childDoneFrame = Time::frameCount;
    }
    Routine Parent()
    {
        co_await Child();
        log.push_back("parent after child at " + std::to_string(Time::frameCount));
    }
    // Logs once per step and never ends by itself, so the log's size tells how many times it ran.
    Routine Forever()
    {
        for (;;)
        {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
};

Waiter& MakeWaiter()
{
    return Node::Create("W")->AddComponent<Waiter>();
}

int ExpectedFrameForWait(float dt, double seconds)
{
    // The routine starts at frame 0 (before any tick) with time 0 and resumes on the first frame whose
    // accumulated scaled time reaches the wait, summed exactly as the engine does.
    double t = 0.0;
    for (int frame = 1; frame < 10000; ++frame)
    {
        t += dt;
        // For dt = 1/60 as a float and 0.2 seconds, the sum after twelve frames is just above 0.2,
        // so the result is 12. Rounding decides this, hence a loop in place of a division.
        if (t >= seconds)
            return frame;
    }
    return -1;
}
} // namespace

TEST(Routine, FirstStepRunsInsideStart)
{
    Engine engine;
    Waiter& w = MakeWaiter();
    w.StartRoutine(w.WaitScaled(0.2));
    // No tick has run: StartRoutine itself carries the routine to its first wait.
    EXPECT_EQ(w.log, std::vector<std::string>{"begin"});
}

TEST(Routine, ScaledWaitResumesOnTheFrameTheArithmeticGives)
{
    Engine engine;
    Waiter& w = MakeWaiter();
    w.StartRoutine(w.WaitScaled(0.2));
    const float dt = 1.0f / 60.0f;
    int expected = ExpectedFrameForWait(dt, 0.2);
    ASSERT_TRUE(expected == 12 || expected == 13);
    for (int i = 0; i < 20; ++i)
        engine.Tick(dt);
    EXPECT_EQ(w.resumedAtFrame, expected);
}

TEST(Routine, TimeScaleZeroFreezesScaledWaitsButNotRealTimeOnes)
{
    Engine engine;
    Waiter& scaled = MakeWaiter();
    Waiter& real = MakeWaiter();
    scaled.StartRoutine(scaled.WaitScaled(0.25));
    real.StartRoutine(real.WaitReal(0.25));
    Time::timeScale = 0.0f;
    // 0.125 is exact in binary, so two ticks make precisely 0.25 and the real-time wait ends on
    // frame 2.
    for (int i = 0; i < 30; ++i)
        engine.Tick(0.125f);
    EXPECT_EQ(scaled.resumedAtFrame, -1);
    EXPECT_EQ(real.resumedAtFrame, 2);
    Time::timeScale = 1.0f;
    engine.Tick(0.125f);
    engine.Tick(0.125f);
    // The thirty frozen frames add nothing to scaled time; the two after them add 0.25, giving
    // frame 32.
    EXPECT_EQ(scaled.resumedAtFrame, 32);
}

TEST(Routine, StoppingDeactivatingAndDestroyingEndRoutines)
{
    Engine engine;
    Waiter& a = MakeWaiter();
    RoutineHandle h = a.StartRoutine(a.Forever());
    engine.Tick(0.1f);
    a.StopRoutine(h);
    engine.Tick(0.1f);
    // One entry comes from the start and one from the first tick; none follows the stop.
    EXPECT_EQ(a.log.size(), 2u);

    Waiter& b = MakeWaiter();
    b.StartRoutine(b.Forever());
    b.GetNode().SetActive(false);
    engine.Tick(0.1f);
    b.GetNode().SetActive(true);
    engine.Tick(0.1f);
    // Only the entry from the start is there. Deactivation ends the routine for good, and
    // activating the node again does not revive it.
    EXPECT_EQ(b.log.size(), 1u);

    Waiter& c = MakeWaiter();
    c.StartRoutine(c.Forever());
    Destroy(&c.GetNode());
    engine.Tick(0.1f);
    // Destroy takes effect by the end of the tick, and the routines of a and b must be gone too
    // for the count to be 0.
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST(Routine, AwaitingARoutineResumesTheParentWhenTheChildEnds)
{
    Engine engine;
    Waiter& w = MakeWaiter();
    w.StartRoutine(w.Parent());
    for (int i = 0; i < 4; ++i)
        engine.Tick(0.1f);
    // The parent resumes in the very frame its child ends, not one later.
    EXPECT_EQ(w.childDoneFrame, 2);
    EXPECT_EQ(w.log, std::vector<std::string>{"parent after child at 2"});
}

TEST(Routine, CannotStartOnAnInactiveNode)
{
    Engine engine;
    Waiter& w = MakeWaiter();
    w.GetNode().SetActive(false);
    // The handle tests false and the empty log shows that not even the first step ran.
    EXPECT_FALSE(w.StartRoutine(w.Forever()));
    EXPECT_TRUE(w.log.empty());
}
