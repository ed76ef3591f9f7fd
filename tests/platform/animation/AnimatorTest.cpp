/*
 * Specifies how an animator plays states built in code: when a request takes effect, how time
 * moves through clips, transitions and cross-fades, and what is written to the nodes. A test
 * builds a controller, attaches it to a node, ticks an engine by known steps and reads the state
 * info, the node or a probe component. Probes record event calls, colours and positions at the
 * points of the frame where other components would see them. Most expected figures follow from
 * quarter-second ticks, so changing a tick or a clip length changes them too.
 */
#include "AnimatorTestSupport.h"
#include "TestComponents.h"

#include "platform/animation/AnimatorSystem.h"
#include "platform/animation/ColorTarget.h"
#include "platform/app/Log.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace testing_support;

namespace
{
// Receives clip events by name.
class EventProbe final : public Component
{
  public:
    // Names in order of arrival, so both the sequence and the number of calls can be compared.
    std::vector<std::string> calls;
    void Begin()
    {
        calls.push_back("Begin");
    }
    void Middle()
    {
        calls.push_back("Middle");
    }
};

// A colour a clip may drive, as UI graphics have.
class TintProbe final : public Component, public ColorTarget
{
  public:
    // The four channels differ, so a write to the wrong one cannot go unnoticed.
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
    Color GetColor() const override
    {
        return color;
    }
    void SetColor(const Color& c) override
    {
        color = c;
    }
};

// Records the node's x position in Update and LateUpdate.
class PositionProbe final : public Component
{
  public:
    // Two lists, because the animator moves the node between the two callbacks of a frame.
    std::vector<float> seenInUpdate;
    std::vector<float> seenInLateUpdate;

  protected:
    void Update() override
    {
        seenInUpdate.push_back(GetNode().LocalPosition().x);
    }
    void LateUpdate() override
    {
        seenInLateUpdate.push_back(GetNode().LocalPosition().x);
    }
};
} // namespace

// Clip events find their receiver by name, so the methods must be registered under the names the
// clips use.
PINFLOW_TEST_COMPONENT(EventProbe, method("Begin", &Self::Begin), method("Middle", &Self::Middle))

TEST(Animator, StringToHashIsThirtyTwoBitFnv1a)
{
    struct Case
    {
        const char* name;
        int32_t hash;
    };
    // The 32-bit hash is read as a signed number. For the empty string nothing is mixed in and the
    // FNV offset basis 2166136261 remains, which is -2128831035 once 2^32 is subtracted.
    const Case cases[] = {{"", -2128831035}, {"a", -468965076}, {"foobar", -1080231576}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Animator::StringToHash(c.name), c.hash);
    }
}

TEST(Animator, PlayTakesEffectAtTheNextAdvance)
{
    Engine engine;
    Node* node = Node::Create("Hero");
    Animator& animator = AddAnimator(
        *node, Controller({State("Idle", 1.0f, {}, true),
                           State("Walk", 1.0f, {Curve("", AnimatedProperty::POSITION_X, Line(0.0f, 4.0f))})}));
    // The first state is current before any tick has run.
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Idle"));
    engine.Tick(0.25f);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.25f);

    animator.Play("Walk");
    // Play has merely been requested, so the old state is still reported until the next tick.
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Idle"));
    engine.Tick(0.25f);
    AnimatorStateInfo info = animator.GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Walk"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Walk"));
    // The tick that enters the state also advances it by its full 0.25 s, which puts x at 0.25 * 4
    // = 1.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(animator.GetCurrentClipLength(), 1.0f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 1.0f);
}

TEST(Animator, UnknownStateIsLoggedAndIgnored)
{
    Engine engine;
    auto sink = std::make_shared<CaptureLogSink>();
    Log::AddSink(sink);
    Node* node = Node::Create("Hero");
    Animator& animator = AddAnimator(*node, Controller({State("Idle", 1.0f, {}, true)}));
    animator.Play("Jump");
    engine.Tick(0.25f);
    // The sink is detached before the checks, but the shared pointer keeps its collected lines
    // readable.
    Log::RemoveSink(sink);
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Idle"));
    EXPECT_TRUE(sink->Contains("Animator on 'Hero': no state named 'Jump'"));
}

TEST(Animator, AdvancesAfterUpdateAndBeforeLateUpdate)
{
    Engine engine;
    Node* node = Node::Create("Hero");
    AddAnimator(*node, Controller({State("Move", 1.0f, {Curve("", AnimatedProperty::POSITION_X, Line(0.0f, 4.0f))})}));
    auto& probe = node->AddComponent<PositionProbe>();
    RunFrames(engine, 2);
    // Update sees the pose of the previous frame and LateUpdate that of the current one. With
    // steps of 0.25 s and 4 units per second, the first frame gives 0 and then 1.
    EXPECT_EQ(probe.seenInUpdate, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(probe.seenInLateUpdate, (std::vector<float>{1.0f, 2.0f}));
}

TEST(Animator, PropertiesAStateDoesNotAnimateReturnToTheirBoundValues)
{
    Engine engine;
    Node* root = Node::Create("Hero");
    Node* body = Node::Create("Body", root);
    Node* glow = Node::Create("Glow", body);
    // These are the values the animator has to give back later, so they differ from the defaults
    // and from each other.
    body->SetLocalPosition({1, 2, 3});
    Animator& animator =
        AddAnimator(*root, Controller({State("Lean", 1.0f,
                                             {Curve("Body", AnimatedProperty::POSITION_X, Const(5)),
                                              Curve("Body", AnimatedProperty::ROTATION_Z, Const(90))}),
                                       State("Grow", 1.0f,
                                             {Curve("Body", AnimatedProperty::SCALE, Const(2)),
                                              Curve("Body/Glow", AnimatedProperty::ACTIVE, Const(0))})}));
    engine.Tick(0.25f);
    // The curve drives x alone, and y and z keep their bound 2 and 3.
    EXPECT_EQ(body->LocalPosition(), Vector3(5, 2, 3));
    EXPECT_NEAR(body->LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(body->LocalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(glow->ActiveSelf());

    animator.Play("Grow");
    engine.Tick(0.25f);
    // The new state has no position or rotation curve, so both go back to their bound values
    // instead of keeping the last pose of the old state.
    EXPECT_EQ(body->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(body->LocalEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_EQ(body->LocalScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(glow->ActiveSelf());

    animator.Play("Lean");
    engine.Tick(0.25f);
    // The way back works too: scale and active flag return once no curve of the current state
    // touches them.
    EXPECT_EQ(body->LocalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(glow->ActiveSelf());
}

TEST(Animator, NonLoopingClipHoldsItsLastPoseWhileLoopingClipWraps)
{
    struct Case
    {
        bool loop;
        float expectedX;
    };
    for (const Case& c : {Case{false, 4.0f}, Case{true, 1.0f}})
    {
        SCOPED_TRACE(c.loop ? "loop" : "hold");
        Engine engine;
        Node* node = Node::Create("Hero");
        Animator& animator = AddAnimator(
            *node,
            Controller({State("Move", 1.0f, {Curve("", AnimatedProperty::POSITION_X, Line(0.0f, 4.0f))}, c.loop)}));
        // Five frames make 1.25 s of a 1 s clip. The held clip stays at its end value 4; the
        // looping one is 0.25 s into its second round, at x = 1. The normalized time goes past 1
        // in both cases.
        RunFrames(engine, 5);
        EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 1.25f);
        EXPECT_FLOAT_EQ(node->LocalPosition().x, c.expectedX);
    }
}

TEST(Animator, TransitionAtTheEndOfTheClipCarriesTheLeftoverTime)
{
    Engine engine;
    Node* node = Node::Create("Bomb");
    Animator& animator =
        AddAnimator(*node, Controller({State("Fuse", 0.5f, {}, false, "Explode"), State("Explode", 2.0f)}));
    // 0.3125 s of a 0.5 s clip is 0.625. The second tick reaches 0.625 s, and the 0.125 s beyond
    // the end is carried into the 2 s clip: 0.125 / 2 = 0.0625.
    engine.Tick(0.3125f);
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Fuse"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.625f);
    engine.Tick(0.3125f);
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Explode"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.0625f);
}

TEST(Animator, ZeroLengthStateIsSeenForOneFrameBeforeItsTransition)
{
    Engine engine;
    Node* node = Node::Create("Button");
    Animator& animator =
        AddAnimator(*node, Controller({State("Idle", 1.0f, {}, true), State("Snap", 0.0f, {}, false, "Idle")}));
    engine.Tick(0.25f);
    animator.Play("Snap");
    engine.Tick(0.25f);
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Snap"));
    // A clip without length counts as finished, 1, so no division by zero takes place. The
    // transition waits for the next tick, which then goes entirely to Idle.
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 1.0f);
    EXPECT_FLOAT_EQ(animator.GetCurrentClipLength(), 0.0f);
    engine.Tick(0.25f);
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Idle"));
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.25f);
}

TEST(Animator, CrossFadeBlendsAndKeepsTheSourceCurrentUntilItEnds)
{
    Engine engine;
    Node* node = Node::Create("Hero");
    Animator& animator =
        AddAnimator(*node, Controller({State("Left", 1.0f, {Curve("", AnimatedProperty::POSITION_X, Const(0))}, true),
                                       State("Right", 1.0f, {Curve("", AnimatedProperty::POSITION_X, Const(8))})}));
    engine.Tick(0.25f);
    // The fade lasts 0.5 s, so after one tick both states weigh one half: 0.5 * 0 + 0.5 * 8 = 4.
    // The target's time already runs during the fade.
    animator.CrossFade("Right", 0.5f);
    engine.Tick(0.25f);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Left"));
    EXPECT_TRUE(animator.GetNextStateInfo().IsName("Right"));
    EXPECT_FLOAT_EQ(animator.GetNextStateInfo().normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 4.0f);
    engine.Tick(0.25f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_TRUE(animator.GetCurrentStateInfo().IsName("Right"));
    // The target goes on from the time it gathered while fading, two ticks of 0.25 s, rather than
    // starting afresh.
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(node->LocalPosition().x, 8.0f);
}

TEST(Animator, PlaybackRateFollowsSpeedsAndTheTimeScale)
{
    struct Case
    {
        const char* name;
        float animatorSpeed;
        float stateSpeed;
        float timeScale;
        bool unscaled;
        float expected;
    };
    // Expected time is 0.25 s times both speeds and the time scale: 2 * 0.5 * 0.25 = 0.25. An
    // animator on unscaled time leaves out the last factor, so it moves even at scale 0.
    const Case cases[] = {
        {"plain", 1.0f, 1.0f, 1.0f, false, 0.25f},
        {"speeds multiply", 2.0f, 0.5f, 1.0f, false, 0.25f},
        {"animator speed", 0.5f, 1.0f, 1.0f, false, 0.125f},
        {"time scale 0 freezes", 1.0f, 1.0f, 0.0f, false, 0.0f},
        {"unscaled ignores it", 1.0f, 1.0f, 0.0f, true, 0.25f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine engine;
        Node* node = Node::Create("Hero");
        AnimatorState state = State("Idle", 1.0f, {}, true);
        state.m_speed = c.stateSpeed;
        Animator& animator = AddAnimator(*node, Controller({state}));
        animator.SetSpeed(c.animatorSpeed);
        animator.m_unscaledTime = c.unscaled;
        Time::timeScale = c.timeScale;
        engine.Tick(0.25f);
        // The scale is a static value, so it is put back before the next case or test runs.
        Time::timeScale = 1.0f;
        EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, c.expected);
    }
}

TEST(Animator, DisablingReturnsToTheDefaultStateUnlessKept)
{
    for (bool keep : {false, true})
    {
        SCOPED_TRACE(keep ? "kept" : "reset");
        Engine engine;
        Node* node = Node::Create("Hero");
        Animator& animator =
            AddAnimator(*node, Controller({State("Idle", 1.0f, {}, true), State("Walk", 1.0f, {}, true)}));
        animator.m_keepStateOnDisable = keep;
        animator.Play("Walk");
        RunFrames(engine, 2);
        node->SetActive(false);
        engine.Tick(0.25f);
        // An inactive node's animator leaves the system's list, so the tick above does not advance
        // it.
        EXPECT_EQ(AnimatorSystem::Get().Count(), 0u);
        node->SetActive(true);
        engine.Tick(0.25f);
        EXPECT_TRUE(animator.GetCurrentStateInfo().IsName(keep ? "Walk" : "Idle"));
        // Walk had reached 0.5 s before the node was switched off. Kept, it goes on to 0.75;
        // otherwise Idle starts from zero and shows the last tick's 0.25.
        EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, keep ? 0.75f : 0.25f);
    }
}

TEST(Animator, DisabledAnimatorStandsStill)
{
    Engine engine;
    Node* node = Node::Create("Hero");
    Animator& animator = AddAnimator(*node, Controller({State("Idle", 1.0f, {}, true)}));
    // Without this, disabling would return the animator to its default state and lose the 0.25 s
    // that the test looks for.
    animator.m_keepStateOnDisable = true;
    engine.Tick(0.25f);
    animator.SetEnabled(false);
    RunFrames(engine, 3);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.25f);
    EXPECT_FALSE(animator.EvaluatedThisFrame());
    // Disabling stops the frame-driven updates, not a direct call: 0.25 + 0.5 = 0.75.
    animator.Advance(0.5f);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.75f);
}

TEST(Animator, ClipEventsCallRegisteredMethodsOnTheNodeAsPlaybackPassesThem)
{
    struct Case
    {
        const char* name;
        bool loop;
        std::vector<std::string> expected;
    };
    // Eight ticks reach 2.0 s. The looping clip passes Begin at 0, 1 and 2 s and Middle at 0.5 and
    // 1.5 s, which makes five calls; the other clip fires its two and then holds.
    const Case cases[] = {
        {"once", false, {"Begin", "Middle"}},
        {"every loop", true, {"Begin", "Middle", "Begin", "Middle", "Begin"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Engine engine;
        Node* node = Node::Create("Hero");
        AnimatorState state = State("Wave", 1.0f, {}, c.loop);
        state.m_clip.m_events = {{0.0f, "Begin"}, {0.5f, "Middle"}};
        AddAnimator(*node, Controller({state}));
        auto& probe = node->AddComponent<EventProbe>();
        engine.Tick(0.25f);
        // An event at time 0 fires with the first advance, while the one at 0.5 s has not been
        // reached yet.
        EXPECT_EQ(probe.calls, std::vector<std::string>{"Begin"});
        RunFrames(engine, 7); // to 2.0 s
        EXPECT_EQ(probe.calls, c.expected);
    }
}

TEST(Animator, ClipEventWithoutReceiverIsLogged)
{
    Engine engine;
    auto sink = std::make_shared<CaptureLogSink>();
    Log::AddSink(sink);
    Node* node = Node::Create("Hero");
    AnimatorState state = State("Wave", 1.0f);
    state.m_clip.m_events = {{0.5f, "Nobody"}};
    AddAnimator(*node, Controller({state}));
    // Two ticks arrive exactly at 0.5 s, which counts as passing the event. A missing receiver
    // leads to a log line and playback goes on.
    RunFrames(engine, 2);
    Log::RemoveSink(sink);
    EXPECT_EQ(sink->Count("Animation event 'Nobody' on 'Hero' has no receiver"), 1u);
}

TEST(Animator, ColourCurvesDriveTheTargetsColourTarget)
{
    Engine engine;
    Node* root = Node::Create("Popup");
    Node* icon = Node::Create("Icon", root);
    auto& tint = icon->AddComponent<TintProbe>();
    AddAnimator(*root,
                Controller({State("FadeOut", 1.0f, {Curve("Icon", AnimatedProperty::COLOR_A, Line(1.0f, 0.0f))})}));
    engine.Tick(0.25f);
    // Alpha falls from 1 to 0 over a second, so it stands at 0.75 after a quarter. The other
    // channels keep the probe's own colour.
    EXPECT_FLOAT_EQ(tint.color.a, 0.75f);
    EXPECT_FLOAT_EQ(tint.color.r, 0.2f);
    EXPECT_FLOAT_EQ(tint.color.g, 0.4f);
    EXPECT_FLOAT_EQ(tint.color.b, 0.6f);
}

TEST(Animator, CurveWithoutTargetNodeIsLoggedOnceAndSkipped)
{
    Engine engine;
    auto sink = std::make_shared<CaptureLogSink>();
    Log::AddSink(sink);
    Node* node = Node::Create("Hero");
    AddAnimator(*node, Controller({State("Move", 1.0f,
                                         {Curve("Arm", AnimatedProperty::POSITION_X, Line(0, 1)),
                                          Curve("", AnimatedProperty::POSITION_Y, Line(0, 4))})}));
    // The second frame must not repeat the message about the missing node. The other curve is
    // unaffected: 0.5 s at 4 units per second puts y at 2.
    RunFrames(engine, 2);
    Log::RemoveSink(sink);
    EXPECT_EQ(sink->Count("Animator on 'Hero': no node at 'Arm' for state 'Move'"), 1u);
    EXPECT_FLOAT_EQ(node->LocalPosition().y, 2.0f);
}
