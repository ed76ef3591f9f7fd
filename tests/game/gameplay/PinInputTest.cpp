/*
 * Drives pins with simulated touches and checks when they slide away. A test places a controller
 * and pins in the scene, runs a frame, then queues pointer events in screen pixels, one frame per
 * event. The controller looks for the collider under the pointer and remembers the pressed pin; a
 * release over that same pin, or half a unit of dragging along its up axis, starts the slide-out.
 * Tests of the slide itself call RemoveKey directly and count frames, so every frame a helper runs
 * matters to the expected numbers.
 */
#include "GameplayTestScene.h"

#include "platform/input/Input.h"
#include "platform/render/ShapeRenderer.h"

using platform::Input;
using platform::Vector2;
using platform::Vector3;

namespace
{
class PinInput : public GameplayTestScene
{
  protected:
    static constexpr float HANDLE_Y = 1.2f; // the handle's centre above the pin's, as the pin templates place it

    // A vertical pin (up axis = world up) 2 units long with its handle above it; slides out by `moveDistance`.
    Key& Pin(const std::string& name, Vector3 position, float moveDistance = 2.0f,
             platform::AnimationCurve curve = platform::AnimationCurve::Linear())
    {
        // The node is filled in while asleep and activated at the end, after the tag, layer,
        // colliders and Key settings are in place.
        platform::Node* node = Sleeping(name, position);
        node->tag = "Key";
        node->layer = Layer("Key");
        auto& handle = node->AddComponent<platform::SphereCollider>();
        // The sphere spans y 0.9 to 1.5, so it overlaps the top 0.1 of the shaft, which ends at y
        // 1.
        handle.m_center = {0, HANDLE_Y, 0};
        handle.m_radius = 0.3f;
        handle.m_isTrigger = true;
        // Half a unit deep on each side, the shaft reaches further towards the camera than the
        // handle's 0.3 radius. A plain ray can therefore meet one pin's shaft before another pin's
        // handle.
        node->AddComponent<platform::BoxCollider>().m_size = {0.2f, 2.0f, 1.0f};
        Key& key = node->AddComponent<Key>();
        key.m_moveDistance = moveDistance;
        key.m_animCurve = std::move(curve);
        key.m_handle = &handle;
        node->SetActive(true);
        return key;
    }

    // Goes through the node's transform, so the result stays right for a pin that is rotated or
    // has already moved.
    Vector2 HandlePixels(const Key& pin) const
    {
        return Pixels(pin.GetNode().TransformPoint({0, HANDLE_Y, 0}));
    }

    // Takes two frames, one for the press and one for the release; a pin that is already sliding
    // moves on during both.
    void Tap(Vector2 pixels)
    {
        Press(pixels);
        Release(pixels);
    }

    PlayerInputController& Controller()
    {
        platform::Node* node = platform::Node::Create("PlayerInput");
        return node->AddComponent<PlayerInputController>();
    }

    // Drops the depth, since pointer events carry only x and y.
    Vector2 Pixels(Vector3 world) const
    {
        Vector3 p = m_camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // The event is only queued here; the frame that follows lets the controller act on it, so
    // results can be checked as soon as this returns. Move and Release work the same way.
    void Press(Vector2 pixels)
    {
        Input::QueuePointer(Input::PointerAction::Press, pixels);
        Frames(1);
    }
    void Move(Vector2 pixels)
    {
        Input::QueuePointer(Input::PointerAction::Move, pixels);
        Frames(1);
    }
    void Release(Vector2 pixels)
    {
        Input::QueuePointer(Input::PointerAction::Release, pixels);
        Frames(1);
    }
};
} // namespace

// The press sets the target and starts tracking; the release over the same pin starts the removal
// and ends tracking. Each of the two gives one pulse and one log entry.
TEST_F(PinInput, TapRemovesThePinWithAHeavyPulseOnPressAndOnRelease)
{
    PlayerInputController& input = Controller();
    Key& pin = Pin("PinA", {0, 0, 0});
    Frames(1);
    Press(Pixels({0, 0, 0}));
    EXPECT_TRUE(pin.IsTracking());
    EXPECT_EQ(input.MouseDownTarget(), &pin.GetNode());
    EXPECT_EQ(HapticPulses(), 1u);
    Release(Pixels({0, 0, 0}));
    EXPECT_TRUE(pin.IsRemoving());
    EXPECT_FALSE(pin.IsTracking());
    EXPECT_EQ(HapticPulses(), 2u);
    EXPECT_EQ(LogCount("PinA"), 2u) << "the hit name is logged on the press and on the release";
}

TEST_F(PinInput, PressOnOnePinAndReleaseOnAnotherRemovesNothing)
{
    Controller();
    Key& a = Pin("PinA", {-1, 0, 0});
    Key& b = Pin("PinB", {1, 0, 0});
    Frames(1);
    Press(Pixels({-1, 0, 0}));
    Release(Pixels({1, 0, 0}));
    EXPECT_FALSE(a.IsRemoving());
    EXPECT_FALSE(b.IsRemoving());
    EXPECT_FALSE(a.IsTracking()) << "the pressed pin stops tracking on any release";
    EXPECT_EQ(HapticPulses(), 1u);
    // The release did hit PinB and logged it, but PinB is not the remembered target, so there is
    // neither a removal nor a second pulse.
    EXPECT_EQ(LogCount("PinB"), 1u);
}

// The remembered target outlives both a release elsewhere and a press that hits nothing, so a
// later release over that pin still matches it.
TEST_F(PinInput, ReleaseOverTheLastPressedPinAfterAPressOnNothingStillRemovesIt)
{
    PlayerInputController& input = Controller();
    Key& pin = Pin("PinA", {0, 0, 0});
    Frames(1);
    Press(Pixels({0, 0, 0}));
    Release(Pixels({2, 2, 0}));
    EXPECT_FALSE(pin.IsRemoving());
    Press(Pixels({2, 2, 0}));
    EXPECT_EQ(input.MouseDownTarget(), &pin.GetNode()) << "a press on nothing keeps the last target";
    Release(Pixels({0, 0, 0}));
    EXPECT_TRUE(pin.IsRemoving());
}

TEST_F(PinInput, DragAlongTheUpAxisMovesTheHundredthOfAUnitPerPixelUntilHalfAUnitRemovesThePin)
{
    Controller();
    Key& pin = Pin("PinA", {0, 0, 0}, 2.0f);
    Frames(1);
    Vector2 at = Pixels({0, 0, 0});
    Press(at);
    // Pixel y grows upwards, so 20 pixels at 0.01 units each lift the pin by 0.2.
    at.y += 20.0f;
    Move(at);
    EXPECT_NEAR(pin.GetNode().Position().y, 0.2f, 1e-5f);
    EXPECT_FALSE(pin.IsRemoving());
    at.y += 20.0f;
    at.x += 5.0f; // the whole travel counts, not only its part along the axis
    Move(at);
    // The diagonal step is about 20.6 pixels long and adds 0.206, for a total near 0.406, still
    // short of 0.5.
    const float moved = 0.2f + glm::length(Vector2(5.0f, 20.0f)) * 0.01f;
    EXPECT_NEAR(pin.TotalMovedAmount(), moved, 1e-5f);
    EXPECT_FALSE(pin.IsRemoving());
    // Ten more pixels add 0.1 and bring the total to about 0.506, past the limit.
    at.y += 10.0f;
    Move(at);
    EXPECT_TRUE(pin.IsRemoving()) << "the frame that reaches 0.5 starts the slide-out";
    const float total = pin.TotalMovedAmount();
    at.y += 30.0f;
    Move(at);
    EXPECT_EQ(pin.TotalMovedAmount(), total) << "drag steps stop once the pin is removing";
}

TEST_F(PinInput, DragAgainstOrAcrossTheUpAxisNeverMovesThePin)
{
    Controller();
    Key& pin = Pin("PinA", {0, 0, 0});
    Frames(1);
    Vector2 at = Pixels({0, 0, 0});
    Press(at);
    // Steps straight down oppose the up axis and steps to the side have no part along it, so none
    // of the four counts.
    for (Vector2 step : {Vector2(0, -40), Vector2(30, 0), Vector2(-30, 0), Vector2(0, -40)})
    {
        at += step;
        Move(at);
    }
    EXPECT_EQ(pin.GetNode().Position(), Vector3(0, 0, 0));
    EXPECT_EQ(pin.TotalMovedAmount(), 0.0f);
}

TEST_F(PinInput, DragStopsWhileThePointerIsOffThePinAndGoesOnFromTheNewPosition)
{
    Controller();
    Key& pin = Pin("PinA", {0, 0, 0});
    Frames(1);
    Vector2 at = Pixels({0, 0, 0});
    Press(at);
    Move(Pixels({2, 0, 0})); // off the pin: no move, but the position is remembered
    EXPECT_EQ(pin.TotalMovedAmount(), 0.0f);
    // This step is measured from the remembered off-pin position, not from the press. The 10
    // pixels upwards are needed: a purely sideways return would count for nothing.
    Move(Pixels({0, 0, 0}) + Vector2(0, 10));
    EXPECT_NEAR(pin.TotalMovedAmount(), glm::length(Pixels({2, 0, 0}) - Pixels({0, 0, 0}) - Vector2(0, 10)) * 0.01f,
                1e-4f);
}

TEST_F(PinInput, SlideOutFollowsTheCurveOverHalfASecondAndEndsExactly)
{
    Controller();
    Key& pin = Pin("PinA", {0, 1, 0}, 3.0f, platform::AnimationCurve::EaseInOut());
    Frames(1);
    pin.RemoveKey();
    // The first step runs at once and reads the curve after advancing the timer.
    const float firstTimer = platform::Time::deltaTime / Key::MOVE_TIME;
    EXPECT_NEAR(pin.GetNode().Position().y, 1.0f + 3.0f * pin.m_animCurve.Evaluate(firstTimer), 1e-5f);
    Frames(10);
    // Eleven steps: one inside RemoveKey and ten from the frames. At 60 frames a second over half
    // a second that is 11/30 of the way.
    const float timer = 11.0f * DT / Key::MOVE_TIME;
    EXPECT_NEAR(pin.GetNode().Position().y, 1.0f + 3.0f * pin.m_animCurve.Evaluate(timer), 1e-4f);
    // The slide needs 30 steps and has now had 41, so it is over. The end position is compared
    // exactly: 1 + 3 = 4.
    Frames(30);
    EXPECT_EQ(pin.GetNode().Position(), Vector3(0, 4, 0));
    EXPECT_FALSE(pin.GetNode().ActiveSelf()) << "clear of its place, the pin disappears";
    pin.RemoveKey();
    Frames(40);
    EXPECT_EQ(pin.GetNode().Position(), Vector3(0, 4, 0)) << "a second removal starts nothing";
}

TEST_F(PinInput, SlideOutFadesThePinOverItsSecondHalf)
{
    Controller();
    Key& pin = Pin("PinA", {0, 0, 0});
    auto& look = pin.GetNode().AddComponent<platform::ShapeRenderer>();
    Frames(1);
    pin.RemoveKey();
    Frames(10); // timer 11/30, before the fade
    EXPECT_EQ(look.m_opacity, 1.0f);
    Frames(12); // timer 23/30
    // The opacity falls in a straight line from 1 at FADE_START to 0 when the timer reaches 1. The
    // 23 steps are the one inside RemoveKey plus 10 and 12 frames.
    EXPECT_NEAR(look.m_opacity, (1.0f - 23.0f / 30.0f) / (1.0f - Key::FADE_START), 1e-4f);
    Frames(10);
    EXPECT_FALSE(look.IsDrawn());
}

TEST_F(PinInput, TheHandleWinsOverTheShaftOfAnotherPinUnderIt)
{
    PlayerInputController& input = Controller();
    // The older pin would win a plain ray: its shaft lies across the newer pin's handle.
    Key& under = Pin("Under", {0, 0, 0});
    // Turned on its side, this shaft covers x -1 to 1 at y 0, with its handle at x -1.2.
    under.GetNode().SetEulerAngles({0, 0, 90});
    // Placed 1.2 below the lying shaft, so that this pin's handle is centred on it at (0.5, 0).
    Key& pin = Pin("Pin", {0.5f, -HANDLE_Y, 0});
    Frames(1);
    Tap(HandlePixels(pin));
    EXPECT_TRUE(pin.IsRemoving());
    EXPECT_FALSE(under.IsRemoving());
    EXPECT_EQ(input.MouseDownTarget(), &pin.GetNode());
    // Off the handle, the shaft is what the ray meets.
    Tap(Pixels({-0.8f, 0, 0}));
    // The tap at x -0.8 is on the lying shaft but 0.4 from its own handle's centre, outside the
    // 0.3 radius.
    EXPECT_TRUE(under.IsRemoving());
}

TEST_F(PinInput, WhereHandlesOverlapTheNearestToTheTouchWins)
{
    Controller();
    Key& left = Pin("Left", {-0.2f, 0, 0});
    Key& right = Pin("Right", {0.2f, 0, 0});
    Frames(1);
    // The touch is 0.25 from the left handle's centre and 0.15 from the right one's, so it lies
    // inside both and only the distance decides.
    Tap(Pixels({0.05f, HANDLE_Y, 0}));
    EXPECT_TRUE(right.IsRemoving());
    EXPECT_FALSE(left.IsRemoving());
    Frames(40);
    Tap(Pixels({0.05f, HANDLE_Y, 0}));
    EXPECT_TRUE(left.IsRemoving()) << "the other pin, gone now, no longer covers it";
}

TEST_F(PinInput, APinSlidingOutGivesWayToThePinItPassesOver)
{
    Controller();
    Key& leaving = Pin("Leaving", {0, -2, 0}, 4.0f);
    // Turned on its side, this shaft covers x -0.4 to 1.6 at y 1.5, across the leaving pin's path;
    // its own handle, at x -0.6, is out of the tap's reach.
    Key& standing = Pin("Standing", {0.6f, 1.5f, 0});
    standing.GetNode().SetEulerAngles({0, 0, 90});
    Frames(1);
    leaving.RemoveKey();
    // After 17 steps the leaving pin has risen 4 * 17/30, about 2.27, to y 0.27. Its handle is
    // then near y 1.47, right under the tap at 1.5.
    Frames(16); // its handle is passing over the standing pin's shaft now
    Tap(Pixels({0, 1.5f, 0}));
    EXPECT_TRUE(standing.IsRemoving());
}

TEST_F(PinInput, SlideOutRunsAlongTheRotatedUpAxis)
{
    Controller();
    Key& pin = Pin("PinA", {0, 0, 0}, 2.0f);
    pin.GetNode().SetEulerAngles({0, 0, 90}); // up points to world -x
    Frames(1);
    pin.RemoveKey();
    Frames(40);
    EXPECT_NEAR(pin.GetNode().Position().x, -2.0f, 1e-5f);
    EXPECT_NEAR(pin.GetNode().Position().y, 0.0f, 1e-5f);
}

TEST_F(PinInput, PointerRaySeesOnlyKeyCollidersWithinThirtyUnits)
{
    PlayerInputController& input = Controller();
    Wall({0, 0, -2}, {4, 4, 1}, "Cover"); // nearer the camera, but not on the "Key" layer
    Key& near = Pin("Near", {0, 0, 0});
    Key& far = Pin("Far", {2, 0, 25}); // 34.7 units from the camera plane
    // With the camera plane at about z -9.7, this pin is some 24.7 units away, within reach.
    Key& inReach = Pin("InReach", {-2, 0, 15});
    Frames(1);
    Press(Pixels({0, 0, 0}));
    EXPECT_EQ(input.MouseDownTarget(), &near.GetNode());
    Release(Pixels({0, 0, 0}));
    Press(Pixels(far.GetNode().Position()));
    EXPECT_EQ(input.MouseDownTarget(), &near.GetNode()) << "beyond 30 units nothing is hit";
    Release(Pixels(far.GetNode().Position()));
    EXPECT_EQ(LogCount("Cover"), 0u);
    Press(Pixels(inReach.GetNode().Position()));
    EXPECT_EQ(input.MouseDownTarget(), &inReach.GetNode());
}

// The layer decides what the ray can hit, the tag whether the hit counts as a pin. Without the tag
// the name is still logged, but there is no target and no pulse.
TEST_F(PinInput, AKeyLayerColliderWithoutTheKeyTagIsLoggedButNotPressed)
{
    PlayerInputController& input = Controller();
    Key& pin = Pin("PinA", {0, 0, 0});
    pin.GetNode().tag = "Untagged";
    Frames(1);
    Press(Pixels({0, 0, 0}));
    EXPECT_EQ(input.MouseDownTarget(), nullptr);
    EXPECT_EQ(HapticPulses(), 0u);
    EXPECT_EQ(LogCount("PinA"), 1u);
}

TEST_F(PinInput, MainSceneWaitsForGameStartedAndDisableInputStopsPressesButNotATrackedDrag)
{
    // Must come before Controller(), which takes its starting input state from the scene it is
    // created in.
    UseMainScene();
    PlayerInputController& input = Controller();
    Key& a = Pin("PinA", {-1, 0, 0});
    Key& b = Pin("PinB", {1, 0, 0});
    Frames(1);
    EXPECT_FALSE(input.InputEnabled());
    Press(Pixels({-1, 0, 0}));
    Release(Pixels({-1, 0, 0}));
    EXPECT_FALSE(a.IsRemoving()) << "input is off until the game starts";

    GameplayEvents::SendGameStartedEvent();
    EXPECT_TRUE(input.InputEnabled());
    Vector2 at = Pixels({-1, 0, 0});
    Press(at);
    EXPECT_TRUE(a.IsTracking());
    GameplayEvents::SendDisableInputEvent();
    at.y += 20.0f;
    Move(at);
    EXPECT_NEAR(a.TotalMovedAmount(), 0.2f, 1e-5f) << "the drag step does not look at the input flag";
    Release(at);
    EXPECT_TRUE(a.IsTracking()) << "the release that would stop it is ignored";
    Press(Pixels({1, 0, 0}));
    Release(Pixels({1, 0, 0}));
    EXPECT_FALSE(b.IsRemoving());
}

// The closing events have no expectation of their own; the test passes by getting through them
// after the controller is gone.
TEST_F(PinInput, OtherScenesTakeInputAtOnceAndTheControllerUnsubscribesWhenDestroyed)
{
    PlayerInputController& input = Controller();
    EXPECT_TRUE(input.InputEnabled());
    platform::Destroy(&input.GetNode());
    Frames(1);
    GameplayEvents::SendDisableInputEvent(); // would reach a freed listener if it were still subscribed
    GameplayEvents::SendGameStartedEvent();
}
