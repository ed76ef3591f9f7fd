/*
 * Tests hinges that pin a body to the world or to another body. Each test places boxes so that the
 * anchor points already coincide, adds the joints, steps the simulation and measures how far the
 * two anchor points drift apart. Around that it checks angle limits, the change from animated to
 * simulated limbs, joints that vanish and return with their bodies, and nested nodes that each
 * have a body of their own.
 */
#include "platform/physics/HingeJoint.h"

#include "PhysicsFixture.h"

using namespace platform;

namespace
{
class Hinges : public testing_support::PhysicsTest
{
  protected:
    // A thin link one unit long, centred at `center`, hanging along y.
    Node* Link(const Vector3& center, float mass = 1.0f)
    {
        // The full height is 1, so the ends lie at local y = 0.5 and -0.5, where the tests put
        // their anchors.
        Node* node = Box(center, {0.2f, 1.0f, 0.2f});
        Body(node, mass);
        return node;
    }
};
} // namespace

TEST_F(Hinges, ChainStaysJoinedWhileItSwings)
{
    Node* upper = Link({0, -0.5f, 0});
    // With no connected body set, the hinge holds to the world. The link is centred at -0.5, so
    // its top end is the world's origin.
    auto& pin = upper->AddComponent<HingeJoint>(); // to the world at the top end
    pin.m_anchor = {0, 0.5f, 0};
    // A heavy link hanging from a light one strains an iterative solver more than equal masses
    // would, which makes the drift check below a harder one.
    Node* lower = Link({0, -1.5f, 0}, 3.0f);
    auto& knee = lower->AddComponent<HingeJoint>();
    knee.m_connectedBody = upper->GetComponent<Rigidbody>();
    knee.m_anchor = {0, 0.5f, 0};
    // A velocity change ignores mass, so the lower link starts at 6 units per second despite its
    // weight of 3.
    lower->GetComponent<Rigidbody>()->AddForce({6, 0, 0}, ForceMode::VELOCITY_CHANGE);

    float largestSwing = 0.0f;
    for (int i = 0; i < 240; ++i)
    {
        Step();
        ASSERT_TRUE(pin.IsJoined());
        ASSERT_TRUE(knee.IsJoined());
        EXPECT_LT(glm::length(upper->TransformPoint({0, 0.5f, 0}) - Vector3(0, 0, 0)), 0.02f) << "step " << i;
        EXPECT_LT(glm::length(lower->TransformPoint({0, 0.5f, 0}) - upper->TransformPoint({0, -0.5f, 0})), 0.02f)
            << "step " << i;
        largestSwing = std::max(largestSwing, std::abs(lower->Position().x));
    }
    // Without this, a chain that never moved would pass the checks above.
    EXPECT_GT(largestSwing, 0.5f) << "it did swing";
}

TEST_F(Hinges, LimitsHoldTheAngle)
{
    Node* arm = Box({1, 0, 0}, {2, 0.2f, 0.2f});
    Body(arm);
    auto& shoulder = arm->AddComponent<HingeJoint>();
    // The arm is 2 long and centred at x = 1, so this anchor is its left end, at the origin, and
    // gravity turns it towards negative angles.
    shoulder.m_anchor = {-1, 0, 0};
    shoulder.m_useLimits = true;
    shoulder.m_limits = {-10, 10};
    Step(120);
    EXPECT_NEAR(shoulder.Angle(), -10.0f, 1.0f) << "gravity pulls it down to the lower limit";
    // Euler angles are read back between 0 and 360, so -10 degrees appears as 350.
    EXPECT_NEAR(arm->EulerAngles().z, 350.0f, 1.0f);

    shoulder.m_useLimits = false;
    Step(120);
    EXPECT_LT(shoulder.Angle(), -45.0f) << "a limit switched off lets it fall further";
}

TEST_F(Hinges, KinematicLimbsStayJoinedAndTheJointFollowsItsBodies)
{
    Node* torso = Box({0, 0, 0}, {0.6f, 1.2f, 0.2f});
    Rigidbody& torsoBody = Body(torso, 3.0f);
    torsoBody.m_isKinematic = true;
    Node* arm = Box({0.7f, 0.3f, 0}, {0.8f, 0.2f, 0.2f});
    Rigidbody& armBody = Body(arm, 0.5f);
    armBody.m_isKinematic = true;
    auto& elbow = arm->AddComponent<HingeJoint>();
    elbow.m_connectedBody = &torsoBody;
    // The arm's left end, at 0.7 - 0.4 = 0.3 across and 0.3 up, lies on the torso's right edge.
    elbow.m_anchor = {-0.4f, 0, 0};
    Step();
    ASSERT_TRUE(elbow.IsJoined());

    // Animated: code moves the torso, and the arm with it.
    torso->SetPosition({0, 1, 0});
    // Both nodes go up by 1, so the shoulder is now at (0.3, 1.3), the fixed point the loop
    // measures against.
    arm->SetPosition({0.7f, 1.3f, 0});
    Step();
    // Ragdoll: the arm falls but stays at the shoulder.
    armBody.SetIsKinematic(false);
    float lowest = arm->Position().y;
    for (int i = 0; i < 60; ++i)
    {
        Step();
        EXPECT_LT(glm::length(arm->TransformPoint({-0.4f, 0, 0}) - Vector3(0.3f, 1.3f, 0)), 0.02f) << "step " << i;
        lowest = std::min(lowest, arm->Position().y);
    }
    // The arm's centre is 0.4 from the shoulder, so hanging straight down it reaches 1.3 - 0.4 =
    // 0.9.
    EXPECT_NEAR(lowest, 0.9f, 0.02f) << "it swung down to hang below the shoulder";
    // Exact equality is meant: the kinematic torso must not yield at all to the arm's pull.
    EXPECT_EQ(torso->Position(), Vector3(0, 1, 0));

    torsoBody.SetEnabled(false);
    Step();
    EXPECT_FALSE(elbow.IsJoined()) << "no joint without both bodies";
    torsoBody.SetEnabled(true);
    Step();
    EXPECT_TRUE(elbow.IsJoined());
    DestroyImmediate(torso);
    Step();
    // An unset connected body means the world, so one that was set and then destroyed must be told
    // apart from it.
    EXPECT_FALSE(elbow.IsJoined()) << "a destroyed connected body does not leave the arm pinned in the air";
}

TEST_F(Hinges, NestedBonesFallTogetherAndTheirNodesMatchTheirBodies)
{
    Box({0, -3, 0}, {20, 1, 1});
    Node* hips = Box({0, 0, 0}, {0.6f, 0.4f, 0.2f});
    Node* thigh = Box({0.2f, -0.6f, 0}, {0.2f, 0.8f, 0.2f}, 0, hips);
    Node* shin = Box({0.2f, -1.4f, 0}, {0.2f, 0.8f, 0.2f}, 0, thigh);
    // Children get their bodies first, so the order of creation is the wrong one for writing poses back.
    Body(shin, 0.5f);
    Body(thigh, 1.0f);
    Body(hips, 4.0f);
    auto& hip = thigh->AddComponent<HingeJoint>();
    hip.m_connectedBody = hips->GetComponent<Rigidbody>();
    hip.m_anchor = {0, 0.4f, 0};
    auto& knee = shin->AddComponent<HingeJoint>();
    knee.m_connectedBody = thigh->GetComponent<Rigidbody>();
    knee.m_anchor = {0, 0.4f, 0};
    hips->GetComponent<Rigidbody>()->AddForce({3, 0, 0}, ForceMode::VELOCITY_CHANGE);

    for (int i = 0; i < 180; ++i)
    {
        Step();
        for (Node* bone : {hips, thigh, shin})
            ASSERT_LT(glm::length(bone->Position() - bone->GetComponent<Rigidbody>()->Position()), 1e-4f)
                << bone->name << " at step " << i;
        // The hip joint seen from both sides: the thigh's top end is at (0.2, -0.2) in the hips'
        // own space.
        ASSERT_LT(glm::length(thigh->TransformPoint({0, 0.4f, 0}) - hips->TransformPoint({0.2f, -0.2f, 0})), 0.03f);
        ASSERT_LT(glm::length(shin->TransformPoint({0, 0.4f, 0}) - thigh->TransformPoint({0, -0.4f, 0})), 0.03f);
    }
    EXPECT_LT(hips->Position().y, -1.5f) << "it fell onto the floor";
}

TEST_F(Hinges, JoinedLimbsOfAnyMassTakeTheSameVelocityChange)
{
    Box({0, -0.5f, 0}, {20, 1, 1});
    Node* torso = Box({0, 0.6f, 0}, {0.6f, 1.2f, 0.2f});
    Node* arm = Box({0.7f, 0.9f, 0}, {0.8f, 0.2f, 0.2f});
    Node* leg = Box({-0.7f, 0.3f, 0}, {0.8f, 0.2f, 0.2f});
    // The masses differ by a factor of 20, so a push that depended on mass would drive the limbs
    // apart and make the hinges tug at them.
    std::vector<Rigidbody*> limbs = {&Body(torso, 6.0f), &Body(arm, 0.3f), &Body(leg, 1.5f)};
    for (Rigidbody* limb : limbs)
        limb->m_isKinematic = true;
    for (auto [node, anchor] : {std::pair{arm, Vector3(-0.4f, 0, 0)}, std::pair{leg, Vector3(0.4f, 0, 0)}})
    {
        auto& hinge = node->AddComponent<HingeJoint>();
        hinge.m_connectedBody = torso->GetComponent<Rigidbody>();
        hinge.m_anchor = anchor;
    }
    Step(10);
    for (Rigidbody* limb : limbs)
    {
        // All three are released and pushed before the next step, so no limb is simulated against
        // one that is still kinematic.
        limb->SetIsKinematic(false);
        limb->AddForce({0, 20, 0}, ForceMode::VELOCITY_CHANGE);
    }
    Step();
    for (Rigidbody* limb : limbs)
        EXPECT_NEAR(limb->Velocity().y, 20.0f - 9.81f * Time::fixedDeltaTime, 1e-3f) << limb->m_mass;
}
