/*
 * Checks how rigid bodies respond to forces, gravity, constraints and changes made by code, by
 * stepping the engine and comparing velocities and node positions with values worked out by hand.
 * Forces are queued on a body and take effect in the next step, so each test sets up its bodies,
 * pushes them, steps, and only then reads results. Resting heights follow from the sizes of the
 * shapes, with a tolerance for the contact, whereas velocities are held to much tighter limits.
 */
#include "PhysicsFixture.h"

using namespace platform;

namespace
{
class Rigidbodies : public testing_support::PhysicsTest
{
  protected:
    // The speed that gravity adds in one step. At 60 steps a second, as the falling test assumes,
    // that is 9.81 / 60 = 0.1635.
    float GravityStep() const
    {
        return 9.81f * Time::fixedDeltaTime;
    }
};
} // namespace

TEST_F(Rigidbodies, VelocityChangeIsExactWhateverTheMass)
{
    for (float mass : {0.05f, 1.0f, 80.0f})
    {
        SCOPED_TRACE(mass);
        // The top of the ground is at -1 + 0.5 = -0.5 and so is the bottom of the limb at -0.25 -
        // 0.25, so they touch from the start.
        Node* ground = Box({0, -1, 0}, {10, 1, 1});
        Node* limb = Box({0, -0.25f, 0}, {0.5f, 0.5f, 1}); // resting on the ground
        Rigidbody& body = Body(limb, mass);
        body.m_isKinematic = true;
        Step();
        body.SetIsKinematic(false);
        body.AddForce({0, 20, 0}, ForceMode::VELOCITY_CHANGE);
        EXPECT_EQ(body.Velocity(), Vector3(0.0f)) << "applied with the next step";
        Step();
        // Gravity acts in the same step as the push, so one step's worth is already missing from
        // the 20.
        EXPECT_NEAR(body.Velocity().y, 20.0f - GravityStep(), 1e-4f);
        EXPECT_EQ(body.Velocity().x, 0.0f);
        Step();
        EXPECT_NEAR(body.Velocity().y, 20.0f - 2 * GravityStep(), 1e-4f) << "a velocity change acts once";
        DestroyImmediate(ground);
        DestroyImmediate(limb);
    }
}

TEST_F(Rigidbodies, ForceModesScaleWithMassAndStepAsNamed)
{
    struct Case
    {
        ForceMode mode;
        float expectedVelocity; // after one step, for 6 units of push on a body of mass 2
    };
    const float dt = Time::fixedDeltaTime;
    // FORCE and IMPULSE are divided by the mass, FORCE and ACCELERATION are multiplied by the
    // step. An impulse of 6 on mass 2 thus gives a speed of 3, and a velocity change gives the
    // full 6.
    for (const Case& c : {Case{ForceMode::FORCE, 6.0f / 2.0f * dt}, Case{ForceMode::ACCELERATION, 6.0f * dt},
                          Case{ForceMode::IMPULSE, 6.0f / 2.0f}, Case{ForceMode::VELOCITY_CHANGE, 6.0f}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Node* node = Ball({0, 0, 0}, 0.5f);
        Rigidbody& body = Body(node, 2.0f);
        body.m_useGravity = false;
        body.AddForce({6, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(body.Velocity().x, c.expectedVelocity, 1e-5f);
        Step();
        EXPECT_NEAR(body.Velocity().x, c.expectedVelocity, 1e-5f) << "forces last one step";
        DestroyImmediate(node);
    }
}

TEST_F(Rigidbodies, DynamicBodyFallsAndWritesItsPoseToTheNode)
{
    Node* node = Ball({1, 10, 0.5f}, 0.5f);
    node->SetEulerAngles({0, 30, 0}); // turned out of the plane for drawing; physics keeps that
    Rigidbody& body = Body(node);
    body.SetAngularVelocity({0, 0, 1});
    Step(60);
    const float t = 1.0f;
    // The formula gives 10 - 4.905 = 5.095. Integrating in steps strays a little from it, hence
    // the wide tolerance.
    EXPECT_NEAR(node->Position().y, 10.0f - 0.5f * 9.81f * t * t, 0.1f);
    EXPECT_EQ(node->Position().x, 1.0f);
    EXPECT_EQ(node->Position().z, 0.5f);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
    // The spin turns the node about world z; its out-of-plane turn is kept.
    EXPECT_NEAR(node->Forward().z, std::cos(30.0f * math::DEG2RAD), 1e-4f);
    // A turn by s about z takes the up vector to (-sin s, cos s), and the turn about y leaves up
    // alone, so atan2(-x, y) recovers s.
    const Vector3 up = node->Up();
    const float spin = std::atan2(-up.x, up.y);
    EXPECT_GT(spin, 0.9f) << "about one radian, less the angular drag";
    EXPECT_LT(spin, 1.0f);
}

TEST_F(Rigidbodies, KinematicBodyMovesOnlyWhenCodeMovesIt)
{
    Node* platformNode = Box({0, 0, 0}, {4, 1, 1});
    Rigidbody& platform = Body(platformNode, 1.0f);
    platform.m_isKinematic = true;
    Node* weight = Box({0, 3, 0}, {1, 1, 1});
    Body(weight, 500.0f);
    // Time for the weight to fall and settle: the platform's top is at 0.5 and the weight's half
    // height is 0.5, so its centre comes to rest at 1. At 500 times the platform's mass it still
    // must not push it down.
    Step(120);
    EXPECT_EQ(platformNode->Position(), Vector3(0, 0, 0));
    EXPECT_EQ(platform.Velocity(), Vector3(0.0f));
    EXPECT_NEAR(weight->Position().y, 1.0f, 0.05f) << "the weight rests on it";

    platformNode->SetPosition({0, 1, 0});
    Step(30);
    EXPECT_EQ(platformNode->Position(), Vector3(0, 1, 0));
    EXPECT_NEAR(weight->Position().y, 2.0f, 0.05f) << "moved by code, it lifts what rests on it";
}

TEST_F(Rigidbodies, ColliderFollowsItsMovedTurnedAndScaledNode)
{
    Node* holder = Node::Create("Holder");
    Node* shelf = Box({0, 0, 0}, {2, 0.5f, 1}, 0, holder);
    Node* ball = Ball({0, 1, 0}, 0.5f);
    Body(ball);
    Step(60);
    // Half the shelf's thickness plus the ball's radius: 0.25 + 0.5 = 0.75.
    EXPECT_NEAR(ball->Position().y, 0.75f, 0.05f);

    // Moving the parent takes the static collider along: the ball loses its support.
    holder->SetPosition({5, 0, 0});
    Step(30);
    EXPECT_LT(ball->Position().y, 0.0f);

    // The casts below run without a step after each change to the parent. From y = 5 the shelf's
    // top is met at 5 - 0.25 = 4.75, then upright at 5 - 1 = 4, then doubled in size at 5 - 2 = 3.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.node, shelf);
    EXPECT_NEAR(hit.distance, 4.75f, 1e-4f);
    holder->SetEulerAngles({0, 0, 90});
    ASSERT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f) << "turned upright, its 2-unit side stands along y";
    holder->SetLocalScale({2, 2, 2});
    ASSERT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f) << "scaled, it grows";
}

TEST_F(Rigidbodies, GravityConstraintsAndTotalMass)
{
    Node* floating = Ball({0, 0, 0}, 0.5f);
    Rigidbody& still = Body(floating);
    still.m_useGravity = false;

    Node* rail = Ball({3, 0, 0}, 0.5f);
    Rigidbody& railed = Body(rail);
    railed.m_constraints = RigidbodyConstraints::FREEZE_POSITION_X | RigidbodyConstraints::FREEZE_ROTATION_Z;
    railed.AddForce({5, 0, 0}, ForceMode::VELOCITY_CHANGE);
    railed.AddTorque({0, 0, 5}, ForceMode::VELOCITY_CHANGE);

    // Two child outlines of different size share the body's designer-set mass.
    Node* compound = Node::Create("Compound");
    compound->SetPosition({-5, 0, 0});
    Box({-5.5f, 0, 0}, {1, 1, 1}, 0, compound);
    Box({-4, 0, 0}, {2, 2, 1}, 0, compound);
    Rigidbody& heavy = Body(compound, 4.0f);
    heavy.m_useGravity = false;
    heavy.AddForce({8, 0, 0}, ForceMode::IMPULSE);

    Step(30);
    EXPECT_EQ(floating->Position(), Vector3(0, 0, 0));
    // Gravity stays on for this body, so the fall in y shows that it is held in x alone and not
    // frozen altogether.
    EXPECT_NEAR(rail->Position().x, 3.0f, 1e-3f);
    EXPECT_LT(rail->Position().y, -0.5f);
    EXPECT_NEAR(railed.AngularVelocity().z, 0.0f, 1e-6f);
    // Impulse 8 over mass 4 gives 2; the areas of the two boxes, 1 and 4, play no part in it.
    EXPECT_NEAR(heavy.Velocity().x, 2.0f, 1e-4f);
}

TEST_F(Rigidbodies, SleepingBodyMovedByCodeFallsAgain)
{
    Box({0, 0, 0}, {10, 1, 1});
    Node* ball = Ball({0, 1, 0}, 0.5f);
    Rigidbody& body = Body(ball);
    Step(180);
    // The rest of the test proves nothing unless the body really is asleep before it is moved.
    ASSERT_TRUE(body.IsSleeping());
    ball->SetPosition({0, 5, 0});
    Step(10);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(ball->Position().y, 4.9f);
}
