/*
 * Checks the switch of a figure's limbs between animation and physics. Build makes the figure and
 * must run first in a test, since it fills the pointers the tests use. While animated, the limbs
 * are kinematic; enabling the ragdoll turns the animator off and lets gravity and the hinge move
 * them, and a reset brings back the pose, the kinematic state and the animator. The same switch
 * changes how the limbs' colliders meet the fluid.
 */
#include "GameplayTestScene.h"

#include "platform/physics/HingeJoint.h"

using platform::Vector3;

namespace
{
// A two-limb figure: a heavy torso and a light arm hinged to it, both kinematic, standing above a floor.
class Ragdoll : public GameplayTestScene
{
  protected:
    // The root stays asleep until the limbs, the hinge and the controller's lists are complete,
    // then one frame runs before the test goes on. Without an animator, both m_animator pointers
    // are left unset.
    void Build(bool withAnimator)
    {
        using namespace testing_support;
        Wall({0, -3, 0}, {10, 1, 1}, "Floor");
        m_root = Sleeping("Figure", {0, 0, 0});
        m_torso = Limb("Torso", {0, 0, 0}, {0.4f, 0.8f, 0.4f}, 5.0f);
        m_arm = Limb("Arm", {0.35f, 0.1f, 0}, {0.15f, 0.6f, 0.15f}, 0.2f);
        // The tilt gives the reset test an angle other than zero to restore.
        m_arm->SetEulerAngles({0, 0, 20});
        auto& hinge = m_arm->AddComponent<platform::HingeJoint>();
        hinge.m_connectedBody = m_torso->GetComponent<platform::Rigidbody>();
        // In the arm's own space, this is the middle of its top end, half of its 0.6 length above
        // the centre.
        hinge.m_anchor = {0, 0.3f, 0};
        m_ragdoll = &m_root->AddComponent<RagdollController>();
        m_ragdoll->m_rigidbodies = {m_torso->GetComponent<platform::Rigidbody>(),
                                    m_arm->GetComponent<platform::Rigidbody>()};
        m_ragdoll->m_wadingLimbs = {m_torso->GetComponent<platform::Rigidbody>()};
        if (withAnimator)
        {
            m_animator = &AddAnimator(*m_root, Controller({State("Idle", 1.0f, {}, true)}));
            m_ragdoll->m_animator = m_animator;
        }
        m_root->SetActive(true);
        Frames(1);
    }

    platform::Node* Limb(const char* name, Vector3 position, Vector3 size, float mass)
    {
        platform::Node* limb = platform::Node::Create(name, m_root);
        limb->SetLocalPosition(position);
        limb->layer = platform::LayerMask::IGNORE_RAYCAST_LAYER;
        limb->AddComponent<platform::BoxCollider>().m_size = size;
        auto& body = limb->AddComponent<platform::Rigidbody>();
        body.m_isKinematic = true;
        body.m_mass = mass;
        return limb;
    }

    // The limb must have a Rigidbody, as those made by Limb do; the pointer is not checked.
    platform::Rigidbody& Body(platform::Node* limb)
    {
        return *limb->GetComponent<platform::Rigidbody>();
    }

    platform::Node* m_root = nullptr;
    platform::Node* m_torso = nullptr;
    platform::Node* m_arm = nullptr;
    RagdollController* m_ragdoll = nullptr;
    platform::Animator* m_animator = nullptr;
};
} // namespace

TEST_F(Ragdoll, AVelocityChangeGivesLightAndHeavyLimbsTheSameSpeed)
{
    Build(true);
    m_ragdoll->EnableAndAddForce({0, 20, 0});
    EXPECT_FALSE(m_animator->IsEnabled());
    Frames(1);
    // One frame of gravity takes about 0.16 off the 20. With masses of 5 and 0.2, a push that
    // depended on mass would leave the two limbs 25 times apart in speed.
    const float expected = 20.0f - 9.81f * DT;
    EXPECT_NEAR(Body(m_torso).Velocity().y, expected, 0.05f);
    EXPECT_NEAR(Body(m_arm).Velocity().y, expected, 0.05f);
    EXPECT_GT(m_torso->Position().y, 0.3f);
}

TEST_F(Ragdoll, ResetAfterAFallRestoresEveryLimbExactly)
{
    Build(true);
    const Vector3 torsoAt = m_torso->Position();
    const Vector3 armAt = m_arm->Position();
    const Vector3 armTurn = m_arm->EulerAngles();
    m_ragdoll->EnableRagdoll();
    m_ragdoll->EnableRagdoll(); // twice is harmless
    // Long enough to land: the floor's top is at y -2.5, and a free fall of 1.5 seconds would
    // cover about 11 units.
    Seconds(1.5f);
    EXPECT_LT(m_torso->Position().y, -1.5f) << "the figure fell to the floor";
    m_ragdoll->ResetRagdoll();
    EXPECT_TRUE(m_animator->IsEnabled());
    EXPECT_TRUE(Body(m_torso).IsKinematic());
    EXPECT_TRUE(Body(m_arm).IsKinematic());
    EXPECT_EQ(m_torso->Position(), torsoAt);
    EXPECT_EQ(m_arm->Position(), armAt);
    EXPECT_NEAR(m_arm->EulerAngles().z, armTurn.z, 1e-3f);
    // Further frames would show any speed left over from the fall.
    Frames(10);
    EXPECT_EQ(m_torso->Position(), torsoAt) << "kinematic limbs stay put";
}

TEST_F(Ragdoll, AFigureWithoutAnimatorStillRagdolls)
{
    Build(false);
    m_ragdoll->EnableRagdoll();
    // Half a second of free fall is about 1.2 units, well past the 0.5 asked for and still above
    // the floor.
    Seconds(0.5f);
    EXPECT_LT(m_torso->Position().y, -0.5f);
    m_ragdoll->DisableRagdoll();
    EXPECT_TRUE(Body(m_arm).IsKinematic());
}

TEST_F(Ragdoll, TheLivingFigureWadesThroughTheFluidAndItsRagdollPushesIt)
{
    Build(true);
    // Per limb (torso, arm): how the fluid meets it.
    const auto handling = [&] {
        std::vector<std::string> out;
        for (platform::Node* node : {m_torso, m_arm})
        {
            const auto* c = node->GetComponent<platform::Collider>();
            // Turns the two flags into one word per limb; "both?" stands for a mix that no
            // expectation here accepts.
            out.push_back(c->m_fluidPassThrough ? (c->m_fluidSoftPush ? "both?" : "through")
                                                : (c->m_fluidSoftPush ? "soft" : "hard"));
        }
        return out;
    };
    const std::vector<std::string> animated{"soft", "through"};
    EXPECT_EQ(handling(), animated) << "the wading limb nudges the fluid, the other lets it through";
    m_ragdoll->EnableRagdoll();
    EXPECT_EQ(handling(), (std::vector<std::string>{"hard", "hard"}))
        << "limbs in the physics' hands are bodies to the fluid";
    m_ragdoll->ResetRagdoll();
    EXPECT_EQ(handling(), animated);
}
