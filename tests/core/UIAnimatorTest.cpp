/*
 * Plays small clips through UIAnimator and checks when a requested state becomes current, when it
 * finishes, and where the node is meanwhile. Rig builds the engine, the animator and the
 * registered states; Probe supplies the completion callback and records what it saw. A test
 * requests a state, ticks some frames and compares call counts, state names, times or positions. A
 * frame lasts 0.25 s, so a clip of 1 s ends on the fourth frame after its request.
 */
#include "core/UIAnimator.h"

#include "platform/animation/AnimatorTestSupport.h"
#include "platform/app/Log.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace testing_support;
using VXCore::UI::UIAnimator;

namespace
{
// The x curve comes first, which lets Rig replace it by index to make "Slide" move.
AnimatorState Zeroes(std::string name)
{
    return State(std::move(name), 1.0f,
                 {Curve("", AnimatedProperty::POSITION_X, Const(0)), Curve("", AnimatedProperty::POSITION_Y, Const(0)),
                  Curve("", AnimatedProperty::POSITION_Z, Const(0))});
}

// A node with an animator and a UIAnimator registering every state the tests play. All clips last 1 s but
// "Snap" (no length); "Slide" moves x from 0 to 2; "Settle" holds the origin; "Fuse" goes on to "Explode";
// "Ghost" is registered but missing from the animator.
struct Rig
{
    Engine engine;
    Node* node = nullptr;
    Animator* animator = nullptr;
    UIAnimator* ui = nullptr;

    explicit Rig(Vector3 position = Vector3(0.0f))
    {
        node = Node::Create("Hero");
        node->SetLocalPosition(position);
        AnimatorState slide = Zeroes("Slide");
        slide.m_clip.m_curves[0].m_curve = Line(0.0f, 2.0f);
        AnimatorState wave = State("Wave", 1.0f);
        // The event sits halfway through the clip, so a callback at 0.5 can be told from the
        // normal one at the end.
        wave.m_clip.m_events = {{0.5f, "AnimationFinished"}};
        animator =
            &AddAnimator(*node, Controller({State("Idle", 1.0f, {}, true), State("Pop", 1.0f), State("Bounce", 1.0f),
                                            State("Snap", 0.0f), slide, Zeroes("Settle"),
                                            State("Fuse", 1.0f, {}, false, "Explode"), State("Explode", 1.0f), wave}));
        ui = &node->AddComponent<UIAnimator>();
        // The order fixes the indices used below and in the tests: "Pop" is 1, "Slide" is 4 and
        // "Settle" is 5.
        for (const char* name :
             {"Idle", "Pop", "Bounce", "Snap", "Slide", "Settle", "Fuse", "Explode", "Wave", "Ghost"})
            ui->AddState(name);
        ui->GetAnimationList()[4].isPositionRelative = true;
        ui->GetAnimationList()[5].overrideFirstPosition = true;
    }

    void Tick(int frames = 1)
    {
        RunFrames(engine, frames);
    }
    // For the clips of 1 s this equals the seconds played at normal speed.
    float Time() const
    {
        return animator->GetCurrentStateInfo().normalizedTime;
    }
};

// Counts calls and remembers what the UIAnimator reported at the last one.
struct Probe
{
    int calls = 0;
    int frame = -1;
    std::string currentAnim;
    float normalizedTime = -1.0f;

    Callback<> For(Rig& rig)
    {
        // The callback refers to both the probe and the rig, so neither may go out of scope while
        // frames are still ticked.
        return Callback<>::Lambda([this, &rig] {
            ++calls;
            frame = Time::frameCount;
            currentAnim = rig.ui->GetCurrentAnim();
            normalizedTime = rig.Time();
        });
    }
};
} // namespace

TEST(UIAnimator, CallbackRunsOnceInTheFrameTheNormalisedTimeReachesOne)
{
    Rig rig;
    Probe probe;
    rig.ui->PlayAnimation("Pop", probe.For(rig));
    // Three frames reach 0.75; the next one reaches 1.0 and must call back in that same frame.
    rig.Tick(3);
    EXPECT_EQ(probe.calls, 0);
    EXPECT_EQ(rig.ui->GetCurrentAnim(), "Pop");
    rig.Tick();
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.frame, 4);
    EXPECT_FLOAT_EQ(probe.normalizedTime, 1.0f);
    rig.Tick(4);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(rig.ui->ActiveAnimHasFinished());
}

TEST(UIAnimator, NewRequestDropsThePendingCallback)
{
    Rig rig;
    Probe first;
    Probe second;
    rig.ui->PlayAnimation("Pop", first.For(rig));
    rig.Tick(2);
    // "Bounce" starts after frame 2 and needs four frames, so its callback is due in frame 6,
    // while that of "Pop" would have been due in frame 4.
    rig.ui->PlayAnimation("Bounce", second.For(rig));
    rig.Tick(8);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.frame, 6);
    EXPECT_EQ(second.currentAnim, "Bounce");
}

TEST(UIAnimator, NothingFinishesWhileTheAnimatorBlendsTowardsTheRequestedState)
{
    Rig rig;
    Probe probe;
    rig.ui->PlayAnimation("Pop");
    rig.Tick(3);
    // Pop passes its end while it is still the animator's current state during the blend.
    rig.ui->PlayAnimation("Bounce", probe.For(rig), 0.0f, false, 0.5f);
    // After this frame "Pop" stands at 1.0, but the request is for "Bounce", so the end of "Pop"
    // must not trigger the callback.
    rig.Tick();
    EXPECT_TRUE(rig.animator->GetCurrentStateInfo().IsName("Pop"));
    EXPECT_FLOAT_EQ(rig.Time(), 1.0f);
    EXPECT_EQ(rig.ui->GetIncomingAnim(), "Bounce");
    EXPECT_EQ(rig.ui->GetCurrentAnim(), "Pop");
    // The blend of 0.5 s ends here. "Bounce" has been playing since the blend began and is already
    // at 0.5, so it finishes two frames later, not four.
    rig.Tick();
    EXPECT_EQ(rig.ui->GetCurrentAnim(), "Bounce");
    EXPECT_EQ(rig.ui->GetIncomingAnim(), "");
    rig.Tick();
    EXPECT_EQ(probe.calls, 0);
    rig.Tick();
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.currentAnim, "Bounce");
}

TEST(UIAnimator, RequestTheAnimatorNeverEntersNeverFinishes)
{
    Rig rig;
    Probe pop;
    Probe ghost;
    rig.ui->PlayAnimation("Pop", pop.For(rig));
    rig.Tick(2);
    // The name is registered, so the request is accepted and replaces the one for "Pop". The
    // animator has no such state, so it stays incoming for good.
    rig.ui->PlayAnimation("Ghost", ghost.For(rig));
    rig.Tick(8);
    EXPECT_EQ(pop.calls, 0);
    EXPECT_EQ(ghost.calls, 0);
    EXPECT_EQ(rig.ui->GetIncomingAnim(), "Ghost");
    EXPECT_FALSE(rig.ui->ActiveAnimHasFinished());
}

TEST(UIAnimator, ZeroLengthClipFinishesOnTheFirstFrameAfterTheAnimatorEntersIt)
{
    Rig rig;
    Probe probe;
    rig.Tick();
    rig.ui->PlayAnimation("Snap", probe.For(rig));
    rig.Tick();
    EXPECT_EQ(rig.ui->GetCurrentAnim(), "Snap");
    EXPECT_EQ(probe.calls, 0);
    // Entering and finishing take separate frames, even though the clip has no length.
    rig.Tick();
    EXPECT_EQ(probe.calls, 1);
    rig.Tick(3);
    EXPECT_EQ(probe.calls, 1);
}

TEST(UIAnimator, CheckIsPlayingFirstLeavesAPlayingStateAlone)
{
    struct Case
    {
        const char* request;
        float expectedTime; // of the animator's state two frames after the request
        int expectedCalls;  // once the request has had time to finish
    };
    // "Pop" is at 0.5 when the request comes. Asking for it again changes nothing, so it runs on
    // to 1.0 and the new callback is dropped; "Bounce" starts from 0 and is at 0.5 after two
    // frames.
    const Case cases[] = {{"Pop", 1.0f, 0}, {"Bounce", 0.5f, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.request);
        Rig rig;
        Probe probe;
        rig.ui->PlayAnimation("Pop");
        rig.Tick(2);
        rig.ui->PlayAnimation(c.request, probe.For(rig), 0.0f, true);
        EXPECT_EQ(rig.ui->HasPendingCallback(), c.expectedCalls == 1);
        rig.Tick(2);
        EXPECT_FLOAT_EQ(rig.Time(), c.expectedTime);
        rig.Tick(4);
        EXPECT_EQ(probe.calls, c.expectedCalls);
    }
}

TEST(UIAnimator, RelativePositionStateMovesTheNodeAroundWhereItWasAsked)
{
    Rig rig(Vector3(5, 2, 0));
    rig.Tick();
    rig.ui->PlayAnimation("Slide");
    EXPECT_EQ(rig.ui->StartPosition(), Vector3(5, 2, 0));
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i)
    {
        rig.Tick();
        xs.push_back(rig.node->LocalPosition().x);
        EXPECT_FLOAT_EQ(rig.node->LocalPosition().y, 2.0f);
    }
    // The curve runs from 0 to 2 and is added to the start at 5, giving 0.5 more each frame and
    // then holding at 7. The y curve is 0, so y stays at its start of 2.
    EXPECT_EQ(xs, (std::vector<float>{5.5f, 6.0f, 6.5f, 7.0f, 7.0f}));
}

TEST(UIAnimator, RelativePositionStaysPutWhileTheAnimatorIsStopped)
{
    Rig rig(Vector3(5, 2, 0));
    // Keeps the animator's state when it is disabled, so that stopping it does not reset what was
    // played.
    rig.animator->m_keepStateOnDisable = true;
    rig.ui->PlayAnimation("Slide");
    rig.Tick(2);
    EXPECT_EQ(rig.node->LocalPosition(), Vector3(6, 2, 0));
    rig.ui->StopAnimator();
    // A stopped animator no longer rewrites the position. If the start were still added each
    // frame, the node would drift away from 6.
    rig.Tick(3);
    EXPECT_EQ(rig.node->LocalPosition(), Vector3(6, 2, 0));
}

TEST(UIAnimator, RelativeStateWithoutPositionCurvesLeavesTheNodeWhereItIs)
{
    Engine engine;
    Node* node = Node::Create("Badge");
    node->SetLocalPosition({5, 2, 0});
    AddAnimator(*node, Controller({State("Pulse", 1.0f, {Curve("", AnimatedProperty::SCALE, Line(1.0f, 2.0f))})}));
    auto& ui = node->AddComponent<UIAnimator>();
    ui.AddState("Pulse");
    // The clip animates scale alone. Adding the start to a position that no curve has written
    // would push the node from 5 to 10.
    ui.GetAnimationList()[0].isPositionRelative = true;
    ui.PlayAnimation("Pulse");
    RunFrames(engine, 3);
    EXPECT_EQ(node->LocalPosition(), Vector3(5, 2, 0));
}

TEST(UIAnimator, OverrideFirstPositionBlendsFromWhereTheNodeWasAskedOntoTheCurves)
{
    Rig rig(Vector3(4, 0, 0));
    rig.ui->PlayAnimation("Settle");
    std::vector<float> xs;
    // The weight of the curve is the normalised time t, so x is 4 times (1 - t): 3 at 0.25, 0 at
    // 1.0 and -1 at 1.25.
    for (int i = 0; i < 5; ++i)
    {
        rig.Tick();
        xs.push_back(rig.node->LocalPosition().x);
    }
    // The blend is not clamped: past the end of the clip the node overshoots.
    EXPECT_EQ(xs, (std::vector<float>{3.0f, 2.0f, 1.0f, 0.0f, -1.0f}));
}

TEST(UIAnimator, AnimatorTransitionFinishesTheOldStateBeforeActivatingTheNewOne)
{
    Rig rig;
    Probe probe;
    rig.ui->PlayAnimation("Fuse", probe.For(rig));
    // The animator moves on to "Explode" by itself in the fourth frame. The callback must still
    // see "Fuse" as current, and the switch follows within the same frame.
    rig.Tick(4);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.currentAnim, "Fuse");
    EXPECT_EQ(rig.ui->GetCurrentAnim(), "Explode");
    EXPECT_FALSE(rig.ui->ActiveAnimHasFinished());
    EXPECT_TRUE(rig.ui->AnimStarted());
    rig.Tick(4);
    EXPECT_TRUE(rig.ui->ActiveAnimHasFinished());
    // The callback belonged to the request for "Fuse", so the end of "Explode" does not call it
    // again.
    EXPECT_EQ(probe.calls, 1);
}

TEST(UIAnimator, IgnoredRequestsNeverCallBack)
{
    enum class Why
    {
        ANIMATOR_STOPPED,
        NODE_INACTIVE,
        UNREGISTERED
    };
    const std::pair<const char*, Why> cases[] = {{"animator stopped", Why::ANIMATOR_STOPPED},
                                                 {"node inactive", Why::NODE_INACTIVE},
                                                 {"unregistered", Why::UNREGISTERED}};
    for (const auto& [name, why] : cases)
    {
        SCOPED_TRACE(name);
        Rig rig;
        Probe probe;
        rig.Tick();
        if (why == Why::ANIMATOR_STOPPED)
            rig.ui->StopAnimator();
        if (why == Why::NODE_INACTIVE)
        {
            rig.node->SetActive(false);
            rig.animator->SetEnabled(true); // so that only the node's state stops the request
        }
        rig.ui->PlayAnimation(why == Why::UNREGISTERED ? "Nope" : "Pop", probe.For(rig));
        // These requests are refused outright and leave nothing incoming, unlike one for a
        // registered state that the animator lacks.
        EXPECT_EQ(rig.ui->GetIncomingAnim(), "");
        EXPECT_FALSE(rig.ui->HasPendingCallback());
        // Both are switched back on so that a request kept by mistake would get its chance to
        // play.
        rig.node->SetActive(true);
        rig.animator->SetEnabled(true);
        rig.Tick(6);
        EXPECT_EQ(probe.calls, 0);
        EXPECT_FALSE(rig.animator->GetCurrentStateInfo().IsName("Pop"));
    }
}

TEST(UIAnimator, RequestWithoutAnimatorIsAnError)
{
    Engine engine;
    auto sink = std::make_shared<CaptureLogSink>();
    Log::AddSink(sink);
    Node* node = Node::Create("Lonely");
    auto& ui = node->AddComponent<UIAnimator>();
    ui.AddState("Pop");
    ui.PlayAnimation("Pop");
    engine.Tick(0.25f);
    // The sink list is global, so the sink is taken out again; the test's own pointer keeps the
    // captured text readable.
    Log::RemoveSink(sink);
    EXPECT_TRUE(sink->Contains("UIAnimator on 'Lonely' has no animator to play 'Pop'"));
}

TEST(UIAnimator, ReEnablingResumesTheActiveStateWhereItWas)
{
    struct Case
    {
        const char* name;
        bool continueOnEnable;
        bool turnOnAnimator;
        const char* expectedState;
        float expectedTime;
    };
    // "Pop" is at 0.5 when the node goes inactive, and the inactive frame adds nothing. Resuming
    // gives 0.75 a frame later, restarting gives "Idle" at 0.25, and with the animator left off
    // nothing advances from 0.
    const Case cases[] = {
        {"resume", true, true, "Pop", 0.75f},
        {"restart from default", false, true, "Idle", 0.25f},
        {"animator left off", true, false, "Idle", 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.ui->m_continueAnimationOnEnable = c.continueOnEnable;
        rig.ui->m_turnOnAnimatorOnEnable = c.turnOnAnimator;
        rig.ui->PlayAnimation("Pop");
        rig.Tick(2);
        rig.node->SetActive(false);
        // Deactivating the node also turns the animator off, so turning it on again is a choice
        // made on enabling.
        EXPECT_FALSE(rig.animator->IsEnabled());
        rig.Tick();
        rig.node->SetActive(true);
        EXPECT_EQ(rig.animator->IsEnabled(), c.turnOnAnimator);
        rig.Tick();
        EXPECT_TRUE(rig.animator->GetCurrentStateInfo().IsName(c.expectedState));
        EXPECT_FLOAT_EQ(rig.Time(), c.expectedTime);
    }
}

TEST(UIAnimator, FirstFrameHackAdvancesTheAnimatorBeforeTheFirstFrame)
{
    for (bool hack : {false, true})
    {
        SCOPED_TRACE(hack ? "hack" : "plain");
        Rig rig;
        // Must be set before the first tick, since the extra advance of 0.02 s happens ahead of
        // that frame: 0.02 + 0.25 gives 0.27.
        rig.ui->m_useFirstFrameHack = hack;
        rig.Tick();
        EXPECT_FLOAT_EQ(rig.Time(), hack ? 0.27f : 0.25f);
    }
}

TEST(UIAnimator, RenamedStatePlaysUnderItsNewName)
{
    Rig rig;
    auto sink = std::make_shared<CaptureLogSink>();
    Log::AddSink(sink);
    size_t count = rig.ui->GetAnimationList().size();
    // Adding a name that is already registered leaves the list as it is, so the indices stay
    // valid.
    rig.ui->AddState("Pop");
    EXPECT_EQ(rig.ui->GetAnimationList().size(), count);
    EXPECT_EQ(rig.ui->GetAnimationList()[1].GetAnimNameHash(), Animator::StringToHash("Pop"));
    rig.ui->ChangeAnimaState(1, "Explode");
    rig.ui->ChangeAnimaState(99, "Nope");
    Log::RemoveSink(sink);
    EXPECT_FALSE(rig.ui->HasAnimationStateWithName("Pop"));
    // The hash belonged to "Pop"; if it were kept, the renamed entry could still start the old
    // state.
    EXPECT_EQ(rig.ui->GetAnimationList()[1].animationNameHash, -1);
    EXPECT_TRUE(sink->Contains("UIAnimator on 'Hero': no state at index 99"));
    rig.ui->PlayAnimation("Explode");
    rig.Tick();
    EXPECT_EQ(rig.ui->GetCurrentAnim(), "Explode");
    EXPECT_TRUE(rig.animator->GetCurrentStateInfo().IsName("Explode"));
}

TEST(UIAnimator, AnimationFinishedEventInAClipCallsBackOnce)
{
    Rig rig;
    Probe probe;
    rig.ui->PlayAnimation("Wave", probe.For(rig));
    // Two frames reach the event at 0.5. The clip then runs on to its end, which must not call
    // back a second time.
    rig.Tick(2);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_FLOAT_EQ(probe.normalizedTime, 0.5f);
    rig.Tick(4);
    EXPECT_EQ(probe.calls, 1);
}

TEST(UIAnimator, SpeedIsTheAnimatorsPlaybackSpeed)
{
    Rig rig;
    rig.ui->SetAnimatorSpeed(0.5f);
    EXPECT_FLOAT_EQ(rig.animator->GetSpeed(), 0.5f);
    rig.Tick();
    // Half speed turns a frame of 0.25 s into 0.125 of the clip.
    EXPECT_FLOAT_EQ(rig.Time(), 0.125f);
}
