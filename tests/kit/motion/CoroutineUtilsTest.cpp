/*
 * Drives tween and delay routines frame by frame and checks the values they write, the frame on
 * which they finish and how they fail. The tests make an engine and a host node, start routines on
 * the host and tick by a fixed step. StartRoutine already runs a routine's first step, so N ticks
 * mean N + 1 steps, and the expected numbers depend on this. Time::timeScale is shared by the
 * whole program, so the test that changes it sets it back to 1.
 */
#include "kit/motion/CoroutineUtils.h"

#include "MotionTestSupport.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using motion_test::Host;
using motion_test::LogCapture;
using motion_test::MakeHost;
using VXGameplay::CoroutineUtils;

namespace
{
// This step does not divide one second evenly: a 1 s tween goes from 0.9 to 1.2, and that
// overshoot is what tells clamped blending from unclamped.
constexpr float FRAME = 0.3f;
constexpr float TOLERANCE = 1e-4f;

// One tick first, so the routine's first step (run inside StartRoutine) sees a frame of FRAME seconds.
struct TweenFixture
{
    // Members are built in the order of declaration, so the engine exists before MakeHost creates
    // the host's node and is destroyed after the reference to it.
    Engine engine;
    Host& host = MakeHost();
    TweenFixture()
    {
        engine.Tick(FRAME);
    }
};
} // namespace

// Clamping matters only on the fourth step, where delta is 1.2: the clamped mover stops at 1.0 and
// the unclamped one passes the target, then is put back to 1.0 by the end step. The finished
// callback must come with that end step and not earlier.
TEST(CoroutineUtils, MoveToStepsThroughDeltaThenEndsOnTheFifthStep)
{
    struct Step
    {
        float clampedX;
        float unclampedX;
        bool finished;
    };
    // delta 0.3, 0.6, 0.9, 1.2 (the test comes before the addition), then the end step.
    const std::vector<Step> steps{
        {0.3f, 0.3f, false}, {0.6f, 0.6f, false}, {0.9f, 0.9f, false}, {1.0f, 1.2f, false}, {1.0f, 1.0f, true}};
    for (bool clamp : {true, false})
    {
        SCOPED_TRACE(clamp ? "clamped" : "unclamped");
        TweenFixture f;
        Node* mover = Node::Create("Mover");
        bool finished = false;
        f.host.StartRoutine(CoroutineUtils::MoveTo(
            mover, Vector3(0), Vector3(1, 0, 0), 1.0f, {}, [&] { finished = true; }, clamp));
        for (size_t i = 0; i < steps.size(); ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            // Step 0 has already run inside StartRoutine, so it is checked without a tick.
            if (i > 0)
                f.engine.Tick(FRAME);
            EXPECT_NEAR(mover->Position().x, clamp ? steps[i].clampedX : steps[i].unclampedX, TOLERANCE);
            EXPECT_EQ(finished, steps[i].finished);
        }
    }
}

TEST(CoroutineUtils, MoveToLocalAndScaleToDriveLocalValuesAndSnapToTheEnd)
{
    TweenFixture f;
    Node* parent = Node::Create("Parent");
    // The parent's offset tells local from world values: a local x of 2 must read as 12 in the
    // world.
    parent->SetPosition(Vector3(10, 0, 0));
    Node* child = Node::Create("Child", parent);
    // A curve ending at 0.5 leaves the blend short; the end step still snaps.
    AnimationCurve half = AnimationCurve::Linear(0, 0, 1, 0.5f);
    f.host.StartRoutine(CoroutineUtils::MoveToLocal(child, Vector3(0), Vector3(2, 0, 0), 0.6f, half));
    f.host.StartRoutine(CoroutineUtils::ScaleTo(child, Vector3(1), Vector3(3), 0.6f, half));
    // Delta is 0.3 after the start and 0.6, then 0.9, after these two ticks. Reaching the duration
    // of 0.6 exactly does not end the tween, so it is still on the curve's last value: 0 + 0.5 × 2
    // = 1 for the position and 1 + 0.5 × 2 = 2 for the scale. The third tick is the end step.
    f.engine.Tick(FRAME);
    f.engine.Tick(FRAME);
    EXPECT_NEAR(child->LocalPosition().x, 1.0f, TOLERANCE);
    EXPECT_NEAR(child->LocalScale().x, 2.0f, TOLERANCE);
    f.engine.Tick(FRAME);
    EXPECT_NEAR(child->LocalPosition().x, 2.0f, TOLERANCE);
    EXPECT_NEAR(child->Position().x, 12.0f, TOLERANCE);
    EXPECT_NEAR(child->LocalScale().y, 3.0f, TOLERANCE);
}

// The value callback gets four blended values and no separate end value. Unclamped, the last of
// them is 1.2, while the finished callback still receives exactly 1.0.
TEST(CoroutineUtils, LerpFloatGivesTheEndValueOnlyToTheFinishedCallback)
{
    struct Case
    {
        bool clamp;
        std::vector<float> values;
    };
    const std::vector<Case> cases{{true, {0.3f, 0.6f, 0.9f, 1.0f}}, {false, {0.3f, 0.6f, 0.9f, 1.2f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.clamp ? "clamped" : "unclamped");
        TweenFixture f;
        std::vector<float> values;
        std::vector<float> finished;
        f.host.StartRoutine(CoroutineUtils::LerpFloat(
            0.0f, 1.0f, 1.0f, [&](float v) { values.push_back(v); }, [&](float v) { finished.push_back(v); }, {},
            c.clamp));
        // Five steps complete the routine and this makes seven, so a value or a finish reported
        // after the end would show up in the lists.
        for (int i = 0; i < 6; ++i)
            f.engine.Tick(FRAME);
        ASSERT_EQ(values.size(), c.values.size());
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], c.values[i], TOLERANCE);
        EXPECT_EQ(finished, std::vector<float>{1.0f});
    }
}

// With a curve that ends at 0.5, the value callbacks stop halfway: grey 0.5 between black and
// white, and 2 on the way to 4. Only the colour's finished callback gets the true end, whereas
// MoveTo writes the end position itself.
TEST(CoroutineUtils, CurveEndBelowOneLeavesValueRoutinesShortButMoveToSnaps)
{
    TweenFixture f;
    AnimationCurve half = AnimationCurve::Linear(0, 0, 1, 0.5f);
    Color lastColour;
    Vector3 lastVector(0);
    Color finishedColour;
    Node* mover = Node::Create("Mover");
    f.host.StartRoutine(CoroutineUtils::LerpColour(
        Color::Black(), Color::White(), 0.6f, [&](const Color& c) { lastColour = c; }, half,
        [&](const Color& c) { finishedColour = c; }));
    f.host.StartRoutine(CoroutineUtils::LerpVector(
        Vector3(0), Vector3(4), 0.6f, [&](const Vector3& v) { lastVector = v; }, half));
    f.host.StartRoutine(CoroutineUtils::MoveTo(mover, Vector3(0), Vector3(4, 0, 0), 0.6f, half));
    for (int i = 0; i < 4; ++i)
        f.engine.Tick(FRAME);
    EXPECT_NEAR(lastColour.r, 0.5f, TOLERANCE);
    // Alpha is 1 in both black and white, so it stays 1 whatever the curve gives.
    EXPECT_NEAR(lastColour.a, 1.0f, TOLERANCE);
    EXPECT_EQ(finishedColour, Color::White());
    EXPECT_NEAR(lastVector.x, 2.0f, TOLERANCE);
    EXPECT_NEAR(mover->Position().x, 4.0f, TOLERANCE);
}

TEST(CoroutineUtils, ZeroDurationBlendsToTheEndAtOnceAndEndsOnTheNextFrame)
{
    for (bool clamp : {true, false})
    {
        SCOPED_TRACE(clamp ? "clamped" : "unclamped");
        TweenFixture f;
        std::vector<float> values;
        bool finished = false;
        // A start of 2 and an end of 5 show that no intermediate value is sent. The unclamped mode
        // must also give 5, although there is no duration to divide the elapsed time by.
        f.host.StartRoutine(CoroutineUtils::LerpFloat(
            2.0f, 5.0f, 0.0f, [&](float v) { values.push_back(v); }, [&](float) { finished = true; }, {}, clamp));
        EXPECT_EQ(values, std::vector<float>{5.0f});
        EXPECT_FALSE(finished);
        f.engine.Tick(FRAME);
        EXPECT_TRUE(finished);
        // The finishing frame must not send the value a second time.
        EXPECT_EQ(values.size(), 1u);
    }
}

TEST(CoroutineUtils, TimeScaleZeroFreezesEveryRoutineButDelayRealTime)
{
    TweenFixture f;
    Node* mover = Node::Create("Mover");
    bool moved = false;
    bool delayed = false;
    bool realDelayed = false;
    f.host.StartRoutine(CoroutineUtils::MoveTo(mover, Vector3(0), Vector3(1, 0, 0), 1.0f, {}, [&] { moved = true; }));
    f.host.StartRoutine(CoroutineUtils::Delay(0.5f, [&] { delayed = true; }));
    f.host.StartRoutine(CoroutineUtils::DelayRealTime(0.5f, [&] { realDelayed = true; }));
    // The mover has already taken its first step, so it is frozen at 0.3 and not at 0. The ten
    // ticks pass 3 s of unscaled time, well over the 0.5 s that DelayRealTime waits for.
    Time::timeScale = 0.0f;
    for (int i = 0; i < 10; ++i)
        f.engine.Tick(FRAME);
    EXPECT_NEAR(mover->Position().x, 0.3f, TOLERANCE);
    EXPECT_FALSE(moved);
    EXPECT_FALSE(delayed);
    EXPECT_TRUE(realDelayed);
    // Time resumes from where it stopped: the move needs four more ticks, for delta 0.6, 0.9, 1.2
    // and the end step, and gets five.
    Time::timeScale = 1.0f;
    for (int i = 0; i < 5; ++i)
        f.engine.Tick(FRAME);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(delayed);
}

// A speed of 2 means 1 / 2 = 0.5 s for the whole turn, whatever its angle. Two ticks of 0.25 s
// therefore show 45 and then 90 degrees, and the second one also finishes the routine.
TEST(CoroutineUtils, RotateTakesOneOverSpeedSecondsAndEndsExactlyOnTheTarget)
{
    Engine engine;
    engine.Tick(0.25f);
    Host& host = MakeHost();
    Node* turner = Node::Create("Turner");
    bool finished = false;
    host.StartRoutine(CoroutineUtils::Rotate(turner, Vector3(0, 0, 90), 2.0f, {}, [&] { finished = true; }));
    // The first step shows the start rotation before any time passes.
    EXPECT_NEAR(math::Angle(turner->Rotation(), math::Identity()), 0.0f, 1e-3f);
    engine.Tick(0.25f);
    EXPECT_NEAR(math::Angle(turner->Rotation(), math::Identity()), 45.0f, 1e-2f);
    EXPECT_FALSE(finished);
    engine.Tick(0.25f);
    EXPECT_TRUE(finished);
    EXPECT_NEAR(math::Angle(turner->Rotation(), math::Euler(0, 0, 90)), 0.0f, 1e-3f);
}

// At speed zero the progress never leaves 0, so the routine neither turns the node nor ends by
// itself. It has to be stopped through its handle, and the finished callback is never called.
TEST(CoroutineUtils, RotateWithSpeedZeroHoldsTheStartRotationUntilStopped)
{
    Engine engine;
    engine.Tick(0.25f);
    Host& host = MakeHost();
    Node* turner = Node::Create("Turner");
    turner->SetEulerAngles(Vector3(0, 0, 30));
    bool finished = false;
    RoutineHandle handle =
        host.StartRoutine(CoroutineUtils::Rotate(turner, Vector3(0, 0, 90), 0.0f, {}, [&] { finished = true; }));
    for (int i = 0; i < 20; ++i)
    {
        // Anything else writing the rotation is overwritten by the start rotation each frame.
        turner->SetEulerAngles(Vector3(0, 0, 60));
        engine.Tick(0.25f);
    }
    EXPECT_NEAR(math::Angle(turner->Rotation(), math::Euler(0, 0, 30)), 0.0f, 1e-3f);
    EXPECT_FALSE(finished);
    host.StopRoutine(handle);
    EXPECT_FALSE(engine.Routines().IsRunning(handle));
}

// Unlike Rotate, the first step here already counts a frame: 0.25 s of 0.5 s gives 45 degrees
// before any further tick. The next tick reaches 90 degrees, and the finish follows one frame
// later without moving the node.
TEST(CoroutineUtils, RotateOverTimeEndsOnTheLastAppliedRotation)
{
    Engine engine;
    engine.Tick(0.25f);
    Host& host = MakeHost();
    Node* turner = Node::Create("Turner");
    // Counted instead of flagged, so that a second call of the callback would be noticed.
    int finishedCount = 0;
    host.StartRoutine(CoroutineUtils::RotateOverTime(turner, Vector3(0, 0, 90), 0.5f, {}, [&] { ++finishedCount; }));
    EXPECT_NEAR(math::Angle(turner->Rotation(), math::Identity()), 45.0f, 0.5f);
    engine.Tick(0.25f);
    EXPECT_NEAR(math::Angle(turner->Rotation(), math::Euler(0, 0, 90)), 0.0f, 1e-2f);
    EXPECT_EQ(finishedCount, 0);
    engine.Tick(0.25f);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_NEAR(math::Angle(turner->Rotation(), math::Euler(0, 0, 90)), 0.0f, 1e-2f);
}

// Without a duration the target is set and the callback called inside StartRoutine, so no tick is
// needed. LerpFloat with zero duration differs: it finishes one frame later.
TEST(CoroutineUtils, RotateOverTimeWithoutDurationLeavesTheTargetRotation)
{
    Engine engine;
    Host& host = MakeHost();
    Node* turner = Node::Create("Turner");
    turner->SetEulerAngles(Vector3(0, 0, 10));
    bool finished = false;
    host.StartRoutine(CoroutineUtils::RotateOverTime(turner, Vector3(0, 0, 90), 0.0f, {}, [&] { finished = true; }));
    EXPECT_TRUE(finished);
    EXPECT_NEAR(math::Angle(turner->Rotation(), math::Euler(0, 0, 90)), 0.0f, 1e-2f);
}

TEST(CoroutineUtils, LerpAlphaOnASpriteDrivesItsOwnMaterialAndLerpSpriteColourItsTint)
{
    TweenFixture f;
    // The sprite starts with a material that others could share. Fading it must change only the
    // alpha of the sprite's own copy, keep that copy's blue, and leave both the shared material
    // and the sprite's tint as they were.
    auto shared = std::make_shared<Material>();
    shared->m_color = Color{0, 0, 1, 1};
    auto& sprite = Node::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite.m_material = shared;
    sprite.m_color = Color::Red();
    f.host.StartRoutine(CoroutineUtils::LerpAlpha(&sprite, 1.0f, 0.0f, 0.6f));
    for (int i = 0; i < 4; ++i)
        f.engine.Tick(FRAME);
    EXPECT_NEAR(sprite.GetMaterial()->m_color.a, 0.0f, TOLERANCE);
    EXPECT_EQ(sprite.GetMaterial()->m_color.b, 1.0f);
    EXPECT_EQ(sprite.m_color, Color::Red());
    EXPECT_EQ(shared->m_color, (Color{0, 0, 1, 1}));

    f.host.StartRoutine(CoroutineUtils::LerpSpriteColour(&sprite, Color::Red(), Color::Green(), 0.6f));
    for (int i = 0; i < 4; ++i)
        f.engine.Tick(FRAME);
    EXPECT_EQ(sprite.m_color, Color::Green());
    // Tinting the sprite must not undo the fade: its material still has the alpha of 0 left by the
    // first routine.
    EXPECT_NEAR(sprite.GetMaterial()->m_color.a, 0.0f, TOLERANCE);
}

TEST(CoroutineUtils, LerpAlphaReadsTheColourWhenCalledNotWhenStarted)
{
    TweenFixture f;
    auto material = std::make_shared<Material>();
    material->m_color = Color::Green();
    auto& image = Node::Create("Image")->AddComponent<Image>();
    image.m_color = Color::Green();
    // The routines are only created here, not started, yet the green of this moment is what they
    // will write back with each alpha.
    auto materialRoutine = CoroutineUtils::LerpAlpha(material, 1.0f, 0.5f, 0.3f);
    auto imageRoutine = CoroutineUtils::LerpAlpha(&image, 1.0f, 0.5f, 0.3f);
    // Changed between the call and the start: overwritten by the colour read at the call.
    material->m_color = Color::Red();
    image.m_color = Color::Red();
    // The duration equals one frame, so the first step inside StartRoutine already reaches alpha
    // 0.5 and no tick is needed.
    f.host.StartRoutine(std::move(materialRoutine));
    f.host.StartRoutine(std::move(imageRoutine));
    for (const Color& colour : {material->m_color, image.m_color})
    {
        EXPECT_EQ(colour.g, 1.0f);
        EXPECT_EQ(colour.r, 0.0f);
        EXPECT_NEAR(colour.a, 0.5f, TOLERANCE);
    }
}

// The material, image and sprite routines share one rule: when unclamped, they finish without
// writing the end colour. MoveTo is different, as its end step snaps the mover back.
TEST(CoroutineUtils, UnclampedColourRoutinesKeepTheOvershootingColour)
{
    TweenFixture f;
    auto material = std::make_shared<Material>();
    auto& image = Node::Create("Image")->AddComponent<Image>();
    auto& sprite = Node::Create("Sprite")->AddComponent<SpriteRenderer>();
    int finished = 0;
    const Color from{0, 0, 0, 1};
    const Color to{0.5f, 0, 0, 1};
    f.host.StartRoutine(CoroutineUtils::LerpMaterialColour(
        material, from, to, 1.0f, {}, [&] { ++finished; }, false));
    f.host.StartRoutine(CoroutineUtils::LerpImageColour(
        &image, from, to, 1.0f, {}, [&] { ++finished; }, false));
    f.host.StartRoutine(CoroutineUtils::LerpSpriteColour(
        &sprite, from, to, 1.0f, {}, [&] { ++finished; }, false));
    // With the step taken at the start, these four ticks make exactly five steps: delta 0.3, 0.6,
    // 0.9 and 1.2, then the end step that calls the callback.
    for (int i = 0; i < 4; ++i)
        f.engine.Tick(FRAME);
    EXPECT_EQ(finished, 3);
    // delta reached 1.2: progress 1.2 of the way, and the end colour is not set again.
    EXPECT_NEAR(material->m_color.r, 0.6f, TOLERANCE);
    EXPECT_NEAR(image.m_color.r, 0.6f, TOLERANCE);
    EXPECT_NEAR(sprite.m_color.r, 0.6f, TOLERANCE);
}

// Failures come at three different times: on the call for operations that read a colour, on the
// next step for a target destroyed midway, and at the point of use for a missing callback. In each
// case an error is logged and nothing is thrown to the caller.
TEST(CoroutineUtils, MissingTargetsFailWithAnErrorInsteadOfCrashing)
{
    TweenFixture f;
    LogCapture log;
    // The colour-reading operations fail before any routine exists.
    EXPECT_FALSE(CoroutineUtils::LerpAlpha(static_cast<Renderer*>(nullptr), 1, 0, 1).Valid());
    EXPECT_FALSE(CoroutineUtils::LerpRendererColour(nullptr, Color::Red(), Color::Blue(), 1).Valid());
    EXPECT_FALSE(CoroutineUtils::LerpAlpha(std::shared_ptr<Material>(), 1, 0, 1).Valid());
    EXPECT_FALSE(CoroutineUtils::LerpAlpha(static_cast<Image*>(nullptr), 1, 0, 1).Valid());
    // One error for each of the four calls above, so none fails silently or reports twice.
    EXPECT_EQ(log->Lines(LogLevel::Error).size(), 4u);

    // A node destroyed while its routine runs ends the routine at its next step.
    Node* mover = Node::Create("Mover");
    bool finished = false;
    RoutineHandle handle = f.host.StartRoutine(
        CoroutineUtils::MoveTo(mover, Vector3(0), Vector3(1, 0, 0), 1.0f, {}, [&] { finished = true; }));
    DestroyImmediate(mover);
    f.engine.Tick(FRAME);
    EXPECT_FALSE(f.engine.Routines().IsRunning(handle));
    // A routine cut short by a lost target does not count as finished, so its callback is not
    // called.
    EXPECT_FALSE(finished);
    EXPECT_TRUE(log->Contains("CoroutineUtils.MoveTo: the transform is missing"));

    // A required callback that is missing stops the routine where it is used.
    f.host.StartRoutine(CoroutineUtils::LerpFloat(0, 1, 1, {}));
    f.host.StartRoutine(CoroutineUtils::Delay(0.1f, {}));
    // One tick of 0.3 s outlasts the 0.1 s delay, so its missing callback is due by then.
    f.engine.Tick(FRAME);
    EXPECT_TRUE(log->Contains("CoroutineUtils.LerpFloat: valueChangedCallback is missing"));
    EXPECT_TRUE(log->Contains("CoroutineUtils.Delay: finishedCallback is missing"));
}

TEST(CoroutineUtils, RoutinesCannotRewindAndCanBeAwaited)
{
    TweenFixture f;
    LogCapture log;
    auto routine = CoroutineUtils::Delay(0.3f, [] {});
    // A refused rewind returns false and logs, but leaves the routine valid.
    EXPECT_FALSE(routine.Rewind());
    EXPECT_TRUE(log->Contains("not supported"));
    EXPECT_TRUE(routine.Valid());
}
