/*
 * Steps an engine by fixed amounts of time and checks where movements and patterns leave their
 * nodes, timers, active flags and callbacks. Single movements are mostly configured on a live node
 * and started with Play. Patterns and self-starting movements are built on a detached node,
 * because they act on their settings once they join the scene and the settings have to be in place
 * by then. From there, ticking advances the running movement, and a pattern hands over from one
 * movement to the next. Each test or case owns a fresh Engine, which is created before its nodes.
 */
#include "kit/motion/PatternMovement.h"

#include "MotionTestSupport.h"

#include "kit/motion/Pattern.h"
#include "kit/motion/PatternDrawer.h"
#include "platform/render/LineRenderer.h"

#include <gtest/gtest.h>

using namespace platform;
using motion_test::LogCapture;
using VXGameplay::Pattern;
using VXGameplay::PatternMovement;
using VXGameplay::Spline;
using Type = VXGameplay::PatternMovement::TYPE;

namespace
{
// A quarter is exact in binary floating point, so four frames add up to exactly 1 s and a run ends
// on the expected frame, not one later through rounding.
constexpr float FRAME = 0.25f;
constexpr float TOLERANCE = 1e-4f;

// The linear curve from x = 0 to x = 1 makes the x position equal to the played fraction of the
// duration, so with 1 s it can be read as elapsed seconds.
void Configure(PatternMovement& m, Type type, float duration)
{
    m.m_type = type;
    m.m_initial = Vector3(0);
    m.m_end = Vector3(1, 0, 0);
    m.m_duration = duration;
    m.m_curve = AnimationCurve::Linear();
}

// Sets neither a loop count nor a start flag: the caller adjusts the fields and then calls Play.
PatternMovement& MakeMovement(Type type = Type::POSITION, float duration = 1.0f)
{
    auto& m = Node::Create("Mover")->AddComponent<PatternMovement>();
    Configure(m, type, duration);
    return m;
}

// A node carrying a Pattern and one position movement per duration, brought to life together.
Pattern& MakePattern(const std::vector<float>& durations, bool playOnStart = false)
{
    auto node = Node::CreateDetached("Sequence");
    Pattern& pattern = node->AddComponent<Pattern>();
    pattern.m_playOnStart = playOnStart;
    for (float d : durations)
    {
        auto& m = node->AddComponent<PatternMovement>();
        Configure(m, Type::POSITION, d);
        // The start flag and the loop count get values that a pattern must override. Left alone,
        // all movements would start together and each would run four times.
        m.m_playAtStart = true;
        m.m_loops = 3;
    }
    // Only the owning handle moves here, so the reference to the pattern stays valid. The pattern
    // has collected its movements by the time this call returns, which the tests rely on.
    Engine::Instance().ActiveScene()->AddRoot(std::move(node));
    return pattern;
}

// Dereferences without a check, so the pattern must already be in the scene and the index must be
// below its number of movements.
PatternMovement& MovementOf(Pattern& pattern, size_t index)
{
    return *pattern.m_movements[index].Get();
}
} // namespace

TEST(PatternMovement, LoopsCountRepetitionsAfterTheFirstRun)
{
    struct Case
    {
        int loops;
        int framesUntilDone; // -1: never
    };
    // One run of 1 s is four frames; each loop adds four more.
    const std::vector<Case> cases{{0, 4}, {2, 12}, {-1, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("loops " + std::to_string(c.loops));
        Engine engine;
        PatternMovement& m = MakeMovement();
        m.m_loops = c.loops;
        // Stays at -1 if the callback never runs, which is the value the endless case expects, so
        // one comparison covers both outcomes.
        int finishedAtFrame = -1;
        // Declared outside the loop because the callback captures it by reference and reads the
        // number of the frame being ticked.
        int frame = 0;
        m.Play(Callback<float>::Lambda([&](float) { finishedAtFrame = frame; }));
        // Forty frames are 10 s, well past the 12 frames of the longest finite case (three runs of
        // four).
        for (frame = 1; frame <= 40; ++frame)
            engine.Tick(FRAME);
        EXPECT_EQ(finishedAtFrame, c.framesUntilDone);
        EXPECT_EQ(m.IsActive(), c.framesUntilDone < 0);
    }
}

TEST(PatternMovement, PingPongSendsTheSecondRunBackToTheStart)
{
    Engine engine;
    PatternMovement& m = MakeMovement();
    m.m_pingpong = true;
    m.m_loops = 1;
    m.Play({});
    // The turning point 1.0 shows up once, in the fourth frame. The second run then counts down
    // and must land on 0.0 in the frame in which the movement goes inactive.
    const std::vector<float> expected{0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    for (float x : expected)
    {
        engine.Tick(FRAME);
        EXPECT_NEAR(m.GetNode().LocalPosition().x, x, TOLERANCE);
    }
    EXPECT_FALSE(m.IsActive());
}

TEST(PatternMovement, OvershootCarriesIntoTheNextRunAndTheCallback)
{
    Engine engine;
    // Runs of 0.45 s in frames of 0.25 s end 0.05 s past the end.
    PatternMovement& looping = MakeMovement(Type::POSITION, 0.45f);
    // One loop leaves a second run to take up the excess of 2 * 0.25 - 0.45 = 0.05 s.
    looping.m_loops = 1;
    looping.Play({});
    engine.Tick(FRAME);
    engine.Tick(FRAME);
    EXPECT_TRUE(looping.IsActive());
    EXPECT_NEAR(looping.m_timer, 0.05f, TOLERANCE);

    PatternMovement& once = MakeMovement(Type::DELAY, 0.2f);
    // A leftover is not negative, so -1 would reveal that the callback never ran. One frame past a
    // 0.2 s run leaves 0.25 - 0.2 = 0.05 s.
    float leftover = -1.0f;
    once.Play(Callback<float>::Lambda([&](float l) { leftover = l; }));
    engine.Tick(FRAME);
    EXPECT_NEAR(leftover, 0.05f, TOLERANCE);
}

TEST(PatternMovement, PhaseOffsetStartsMidwayWrapsAndEndsWhereItStarted)
{
    Engine engine;
    PatternMovement& m = MakeMovement();
    m.m_initialTime = 0.5f;
    float leftover = -1.0f;
    m.Play(Callback<float>::Lambda([&](float l) { leftover = l; }));
    // Starting from 0.5, the movement still plays one full duration: two frames reach the end,
    // then it wraps and two more bring it back to 0.5. The end is shown as 1.0 before the wrap,
    // not as 0.0.
    const std::vector<float> expected{0.75f, 1.0f, 0.25f, 0.5f};
    for (float x : expected)
    {
        engine.Tick(FRAME);
        EXPECT_NEAR(m.GetNode().LocalPosition().x, x, TOLERANCE);
    }
    EXPECT_FALSE(m.IsActive());
    EXPECT_NEAR(leftover, 0.0f, TOLERANCE);
}

TEST(PatternMovement, RotationAndScaleBlendTheirValuesAndReversedSwapsTheEnds)
{
    Engine engine;
    PatternMovement& rotation = MakeMovement(Type::ROTATION);
    rotation.m_end = Vector3(0, 0, 90);
    PatternMovement& scale = MakeMovement(Type::SCALE);
    scale.m_initial = Vector3(1);
    scale.m_end = Vector3(3);
    scale.m_reversed = true;
    rotation.Play({});
    scale.Play({});
    engine.Tick(FRAME);
    engine.Tick(FRAME);
    EXPECT_NEAR(math::Angle(rotation.GetNode().LocalRotation(), math::Euler(0, 0, 45)), 0.0f, 1e-2f);
    EXPECT_NEAR(scale.GetNode().LocalScale().x, 2.0f, TOLERANCE);
    // Halfway, both directions give a scale of 2, so a third frame is needed to tell them apart:
    // reversed it is 3 - 0.75 * 2 = 1.5, forwards it would be 2.5.
    engine.Tick(FRAME);
    EXPECT_NEAR(scale.GetNode().LocalScale().x, 1.5f, TOLERANCE);
}

TEST(PatternMovement, ReversedSplineAppliesTheReversalBeforeTheCurve)
{
    Engine engine;
    auto& spline = Node::Create("Path")->AddComponent<Spline>();
    spline.m_points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    PatternMovement& m = MakeMovement(Type::SPLINE);
    m.m_spline = &spline;
    // The order only shows with an uneven curve. Reversing first evaluates it at 1 - 0.25 = 0.75,
    // while reversing afterwards would give 1 minus its value at 0.25. With the linear curve both
    // come to 0.75.
    AnimationCurve::FromPreset("easeIn", m.m_curve);
    m.m_reversed = true;
    m.Play({});
    engine.Tick(FRAME);
    EXPECT_NEAR(m.GetNode().LocalPosition().x, spline.GetPoint(m.m_curve.Evaluate(0.75f)).x, TOLERANCE);
    // Rules out a curve that yields zero, with which the comparison above could pass at the very
    // start of the path.
    EXPECT_GT(m.m_curve.Evaluate(0.75f), 0.0f);
}

TEST(PatternMovement, FacesAlongThePathAndStopResetPutsItAtThePathStart)
{
    Engine engine;
    auto& spline = Node::Create("Path")->AddComponent<Spline>();
    // Evenly spaced points on a straight line keep the position proportional to the played
    // fraction, so a quarter of the way along 3 units is 0.75.
    spline.m_points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    PatternMovement& m = MakeMovement(Type::SPLINE);
    m.m_spline = &spline;
    m.m_orientateToSplineDirection = true;
    m.Play({});
    engine.Tick(FRAME);
    EXPECT_NEAR(m.GetNode().Forward().x, 1.0f, TOLERANCE);
    EXPECT_NEAR(m.GetNode().LocalPosition().x, 0.75f, TOLERANCE);
    // The reset must undo the rotation as well as the position, since facing along the path has
    // turned the node.
    m.Stop(true);
    EXPECT_FALSE(m.IsActive());
    EXPECT_NEAR(m.GetNode().LocalPosition().x, 0.0f, TOLERANCE);
    EXPECT_NEAR(math::Angle(m.GetNode().LocalRotation(), math::Identity()), 0.0f, 1e-3f);
    // Without reset the node stays, the timer rewinds.
    m.Play({});
    engine.Tick(FRAME);
    m.Stop(false);
    EXPECT_NEAR(m.GetNode().LocalPosition().x, 0.75f, TOLERANCE);
    // Compared exactly because the timer is set back to zero, not counted down to it.
    EXPECT_EQ(m.m_timer, 0.0f);
}

TEST(PatternMovement, SelfStartUsesTheTimeOffsetAndADrivenTarget)
{
    Engine engine;
    Node* other = Node::Create("Other");
    auto node = Node::CreateDetached("Driver");
    auto& m = node->AddComponent<PatternMovement>();
    Configure(m, Type::POSITION, 1.0f);
    m.m_playAtStart = true;
    // The offset counts as time already played, so the first frame ends at 0.25 + 0.25 = 0.5.
    m.m_timeOffset = 0.25f;
    // The target moves in place of the component's own node, which has to stay at the origin.
    m.SetMovementTarget(other);
    Engine::Instance().ActiveScene()->AddRoot(std::move(node));
    engine.Tick(FRAME);
    EXPECT_NEAR(other->LocalPosition().x, 0.5f, TOLERANCE);
    EXPECT_NEAR(m.GetNode().LocalPosition().x, 0.0f, TOLERANCE);
}

TEST(PatternMovement, MissingCurveOrSplineStopsTheMovementWithAnError)
{
    Engine engine;
    LogCapture log;
    PatternMovement& noCurve = MakeMovement();
    // An empty curve replaces the linear one from Configure. The other movement has its curve and
    // lacks only the spline.
    noCurve.m_curve = AnimationCurve();
    PatternMovement& noSpline = MakeMovement(Type::SPLINE);
    noCurve.Play({});
    noSpline.Play({});
    engine.Tick(FRAME);
    // The second frame shows that a stopped movement does not report again: one error for each
    // movement, two in all.
    engine.Tick(FRAME);
    EXPECT_FALSE(noCurve.IsActive());
    EXPECT_FALSE(noSpline.IsActive());
    EXPECT_TRUE(log->Contains("m_curve is missing"));
    EXPECT_TRUE(log->Contains("m_spline is missing"));
    EXPECT_EQ(log->Lines(LogLevel::Error).size(), 2u);
}

TEST(Pattern, TakesOverItsMovementsAndCarriesTheLeftoverIntoTheNext)
{
    Engine engine;
    Pattern& pattern = MakePattern({1.0f, 2.0f}, true);
    ASSERT_EQ(pattern.m_movements.size(), 2u);
    PatternMovement& first = MovementOf(pattern, 0);
    PatternMovement& second = MovementOf(pattern, 1);
    EXPECT_FALSE(first.PlayAtStart());
    EXPECT_EQ(first.Loops(), 0);
    // Frames of 0.325 s: the first movement ends 0.3 s past its end in the fourth frame.
    for (int i = 0; i < 3; ++i)
        engine.Tick(0.325f);
    // Three frames make 0.975 s, just short of the end.
    EXPECT_TRUE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    engine.Tick(0.325f);
    EXPECT_FALSE(first.IsActive());
    ASSERT_TRUE(second.IsActive());
    // In the frame of the handover the second movement receives only the leftover, 4 * 0.325 - 1 =
    // 0.3. Its first full step comes one frame later and gives 0.3 + 0.325 = 0.625.
    EXPECT_NEAR(second.m_timer, 0.3f, TOLERANCE);
    engine.Tick(0.325f);
    EXPECT_NEAR(second.m_timer, 0.625f, TOLERANCE);
    EXPECT_EQ(pattern.m_current, 1);
}

TEST(Pattern, OffsetsOutsideAMovementAreWrappedOrSkipped)
{
    struct Case
    {
        float offset;
        int current;
        float timer;
    };
    // -0.5 s is wrapped by the first movement's duration; 2.5 s skips the 1 s movement into the 2 s one.
    const std::vector<Case> cases{{-0.5f, 0, 0.5f}, {2.5f, 1, 1.5f}, {0.25f, 0, 0.25f}, {3.5f, 0, 0.5f}};
    // An offset longer than the whole 3 s round comes back to the first movement: 3.5 - 1 - 2 =
    // 0.5.
    for (const Case& c : cases)
    {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        Engine engine;
        Pattern& pattern = MakePattern({1.0f, 2.0f});
        pattern.m_timeOffset = c.offset;
        // No frame is ticked afterwards: PlayPattern itself picks the movement and sets its timer,
        // so the state can be checked at once.
        pattern.PlayPattern();
        EXPECT_EQ(pattern.m_current, c.current);
        EXPECT_TRUE(MovementOf(pattern, static_cast<size_t>(c.current)).IsActive());
        EXPECT_NEAR(MovementOf(pattern, static_cast<size_t>(c.current)).m_timer, c.timer, TOLERANCE);
    }
}

TEST(Pattern, PingPongReplaysTheEndsReversedAndRingsWrap)
{
    for (bool pingpong : {true, false})
    {
        SCOPED_TRACE(pingpong ? "ping-pong" : "ring");
        Engine engine;
        // Each movement lasts exactly one frame, so every tick finishes one and moves on to the
        // next.
        Pattern& pattern = MakePattern({0.25f, 0.25f, 0.25f});
        pattern.m_pingpong = pingpong;
        pattern.PlayPattern();
        std::vector<int> order{pattern.m_current};
        for (int i = 0; i < 7; ++i)
        {
            engine.Tick(FRAME);
            order.push_back(pattern.m_current);
        }
        // With ping-pong the movements at the ends come twice in a row, once in each direction (2,
        // 2 and 0, 0), while the middle one comes once per pass.
        const std::vector<int> expected =
            pingpong ? std::vector<int>{0, 1, 2, 2, 1, 0, 0, 1} : std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1};
        EXPECT_EQ(order, expected);
    }
}

TEST(Pattern, StopPatternStopsTheRunningMovementWhereItIs)
{
    Engine engine;
    Pattern& pattern = MakePattern({1.0f, 1.0f}, true);
    engine.Tick(FRAME);
    pattern.StopPattern();
    // This frame would carry the node on to 0.5 if the movement were still running.
    engine.Tick(FRAME);
    EXPECT_FALSE(MovementOf(pattern, 0).IsActive());
    EXPECT_NEAR(pattern.GetNode().LocalPosition().x, 0.25f, TOLERANCE);
    pattern.PlayPattern();
    // Playing again goes on with the next movement and does not repeat the stopped one.
    EXPECT_EQ(pattern.m_current, 1);
}

TEST(Pattern, MovementsWithoutDurationCannotHangTheSequence)
{
    Engine engine;
    LogCapture log;
    Pattern& pattern = MakePattern({0.0f, 0.0f});
    // Skipping movements can never use up this offset, since each takes 0 s off it. The search has
    // to end by itself, so returning from PlayPattern at all is part of the check.
    pattern.m_timeOffset = 1.0f;
    pattern.PlayPattern();
    EXPECT_TRUE(MovementOf(pattern, static_cast<size_t>(pattern.m_current)).IsActive());
    auto& empty = Node::Create("Empty")->AddComponent<Pattern>();
    empty.PlayPattern();
    EXPECT_TRUE(log->Contains("has no movements to play"));
}

TEST(PatternDrawer, DrawsALineForEachPositionMovementOnly)
{
    Engine engine;
    auto node = Node::CreateDetached("Platform");
    // Two of the six movements are of type POSITION, hence the two line children expected below.
    for (Type type : {Type::POSITION, Type::ROTATION, Type::SCALE, Type::SPLINE, Type::DELAY, Type::POSITION})
    {
        auto& m = node->AddComponent<PatternMovement>();
        Configure(m, type, 1.0f);
    }
    auto& drawer = node->AddComponent<VXGameplay::PatternDrawer>();
    drawer.m_lineMat = std::make_shared<Material>();
    drawer.m_lineMat->m_color = Color::Red();
    // The handle is empty after the move, so the test goes on with the pointer that AddRoot
    // returns.
    Node* platformNode = Engine::Instance().ActiveScene()->AddRoot(std::move(node));
    engine.Tick(FRAME);
    ASSERT_EQ(platformNode->ChildCount(), 2u);
    auto* line = platformNode->Child(0)->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(platformNode->Child(0)->name, "LineRender");
    // The ends of the line are the m_initial and m_end values that Configure has set.
    EXPECT_EQ(line->m_positions, (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(line->DrawMaterial()->m_color, Color::Red());
}
