/*
 * Steers a ball by simulated pointer drags and checks the direction read from the drag and the
 * physics that follows from it. The fixture builds the screen, a tagged main camera and the ball
 * with its body and controls, then runs one frame before a test sends input. Pointer events are
 * queued and take effect in the next frame, so each helper call is one event and one frame. Input
 * state is static and is reset before and after each fixture.
 */
#include "kit/motion/InfinityControls.h"

#include "MotionTestSupport.h"

#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Camera.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using VXGameplay::InfinityControls;

namespace
{
// A weightless ball driven by the controls on a 540 x 960 screen, one physics step per frame.
struct ControlsFixture
{
    Engine engine;
    Node* ball = Node::Create("Ball");
    InfinityControls* controls = nullptr;
    Rigidbody* body = nullptr;

    explicit ControlsFixture(InfinityControls::Direction direction, bool lookAt = false)
    {
        Screen::width = 540;
        Screen::height = 960;
        Input::Reset();
        Node* camera = Node::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->SetPosition(Vector3(0, 0, -10));
        camera->AddComponent<Camera>();
        ball->AddComponent<SphereCollider>();
        body = &ball->AddComponent<Rigidbody>();
        // Without gravity, the controls' push is the only thing expected to change the velocity.
        body->m_useGravity = false;
        controls = &ball->AddComponent<InfinityControls>();
        controls->m_direction = direction;
        controls->m_setLookAt = lookAt;
        Frame();
    }
    ~ControlsFixture()
    {
        Input::Reset();
    }

    void Frame()
    {
        engine.Tick(Time::fixedDeltaTime);
    }
    void Pointer(Input::PointerAction action, Vector2 pixels)
    {
        Input::QueuePointer(action, pixels);
        Frame();
    }
};

constexpr float TOLERANCE = 1e-4f;
} // namespace

TEST(InfinityControls, DragDirectionIsMeasuredInViewportFractionsOnTheGroundPlane)
{
    ControlsFixture f(InfinityControls::Direction::NON_INVERT);
    EXPECT_EQ(f.controls->GetMoveDirecrtion(), Vector3(0.0f));
    f.Pointer(Input::PointerAction::Press, Vector2(270, 480));
    EXPECT_EQ(f.controls->GetMoveDirecrtion(), Vector3(0.0f)); // no movement yet
    // The result is a unit vector, so the length of the drag does not matter, only its direction.
    f.Pointer(Input::PointerAction::Move, Vector2(270, 580));
    EXPECT_NEAR(f.controls->GetMoveDirecrtion().z, 1.0f, TOLERANCE); // the screen's up is the world's forward
    // 96 pixels each way is a larger share of the width than of the height, so it steers more across.
    f.Pointer(Input::PointerAction::Move, Vector2(366, 576));
    // The drag is measured from the press at (270, 480), not from the previous move. The shares
    // are 96 / 540 = 0.178 and 96 / 960 = 0.1, which normalise to about 0.87 across and 0.49 up.
    const Vector3 diagonal = f.controls->GetMoveDirecrtion();
    const float across = 96.0f / 540.0f;
    const float up = 96.0f / 960.0f;
    EXPECT_NEAR(diagonal.x, across / std::hypot(across, up), TOLERANCE);
    EXPECT_NEAR(diagonal.z, up / std::hypot(across, up), TOLERANCE);
    EXPECT_GT(diagonal.x, diagonal.z);
    EXPECT_EQ(diagonal.y, 0.0f);
    f.Pointer(Input::PointerAction::Release, Vector2(366, 576));
    EXPECT_EQ(f.controls->GetMoveDirecrtion(), Vector3(0.0f));
}

TEST(InfinityControls, PushesAlongTheDragAndInvertTurnsThePushAndTheFacingAround)
{
    for (auto direction : {InfinityControls::Direction::NON_INVERT, InfinityControls::Direction::INVERT})
    {
        // The enum's numeric value is used as the sign of both the expected velocity and the
        // expected facing.
        const float sign = static_cast<float>(static_cast<int>(direction));
        SCOPED_TRACE(sign);
        ControlsFixture f(direction, true);
        f.Pointer(Input::PointerAction::Press, Vector2(270, 480));
        f.Pointer(Input::PointerAction::Move, Vector2(370, 480));
        // The 30 expected pushes come from these frames; the frame that delivered the move is not
        // counted. With a step of 0.02 s, for instance, each push adds 10 × 0.02 × 0.02 = 0.004,
        // or 0.12 in all.
        for (int i = 0; i < 30; ++i)
            f.Frame();
        // A continuous force of speed × step per step on a body of mass 1, for 30 steps.
        const float dt = Time::fixedDeltaTime;
        EXPECT_NEAR(f.body->Velocity().x, sign * 30.0f * 10.0f * dt * dt, 1e-3f);
        EXPECT_NEAR(f.ball->Forward().x, sign, 1e-3f);
        f.Pointer(Input::PointerAction::Release, Vector2(370, 480));
        // Read after the release frame, so a push made during that frame cannot be mistaken for
        // one after it.
        const float coasting = f.body->Velocity().x;
        f.Frame();
        EXPECT_NEAR(f.body->Velocity().x, coasting, 1e-5f);
    }
}
