#include "PhysicsFixture.h"

#include "platform/physics/Collision.h"

#include <functional>

using namespace platform;

namespace
{
// Counts the touches its node is told of.
class TouchProbe final : public Component
{
  public:
    std::vector<Collision> enters;

  protected:
    void OnCollisionEnter(const Collision& collision) override
    {
        enters.push_back(collision);
    }
};

// What Box2D alone leaves out: colliders moved by code, without being simulated, meeting static ones.
class MovingTouches : public testing_support::PhysicsTest
{
  protected:
    static TouchProbe& Probe(Node* node)
    {
        return node->AddComponent<TouchProbe>();
    }

    // Moves `node` along x by `dx` per step for `steps` steps, as a walk does.
    void Walk(Node* node, float dx, int steps)
    {
        for (int i = 0; i < steps; ++i)
        {
            node->SetPosition(node->Position() + Vector3(dx, 0, 0));
            Step();
        }
    }
};
} // namespace

TEST_F(MovingTouches, AWalkerMeetsAStaticColliderOnceOnBothSides)
{
    struct Case
    {
        const char* name;
        bool kinematic; // a kinematic body; otherwise a collider without a body, moved by code
    };
    for (const Case& test : {Case{"kinematic body", true}, Case{"collider moved by code", false}})
    {
        SCOPED_TRACE(test.name);
        Node* spikes = Box({2, 0, 0}, {0.5f, 0.5f, 1});
        Node* walker = Box({0, 0, 0}, {0.5f, 1, 1});
        if (test.kinematic)
            Body(walker).m_isKinematic = true;
        TouchProbe& walkerProbe = Probe(walker);
        TouchProbe& spikeProbe = Probe(spikes);
        Step();
        // 2.5 units per second into the spikes, and on through them.
        Walk(walker, 2.5f / 60.0f, 60);
        ASSERT_EQ(walkerProbe.enters.size(), 1u);
        ASSERT_EQ(spikeProbe.enters.size(), 1u);
        const Collision& mine = walkerProbe.enters[0];
        EXPECT_EQ(mine.node, spikes);
        EXPECT_EQ(mine.rigidbody, nullptr);
        ASSERT_GT(mine.ContactCount(), 0);
        EXPECT_NEAR(glm::length(mine.GetContact(0).normal - Vector3(-1, 0, 0)), 0.0f, 1e-4f) << "from the spikes";
        EXPECT_NEAR(mine.GetContact(0).point.x, 1.75f, 0.1f);
        EXPECT_NEAR(mine.relativeVelocity.x, -2.5f, 1e-3f) << "the spikes come at the walker";
        EXPECT_EQ(spikeProbe.enters[0].node, walker);
        EXPECT_NEAR(spikeProbe.enters[0].relativeVelocity.x, 2.5f, 1e-3f);
        DestroyImmediate(spikes);
        DestroyImmediate(walker);
    }
}

TEST_F(MovingTouches, LeavingAndComingBackBeginsAgain)
{
    Node* post = Box({1, 0, 0}, {0.4f, 0.4f, 1});
    Node* walker = Box({0, 0, 0}, {0.4f, 0.4f, 1});
    Body(walker).m_isKinematic = true;
    TouchProbe& probe = Probe(walker);
    Step();
    Walk(walker, 0.05f, 20); // into the post
    EXPECT_EQ(probe.enters.size(), 1u);
    Step(30); // resting against it
    EXPECT_EQ(probe.enters.size(), 1u);
    Walk(walker, -0.05f, 20); // back out
    Walk(walker, 0.05f, 20);  // and in again
    EXPECT_EQ(probe.enters.size(), 2u);
    (void)post;
}

TEST_F(MovingTouches, WhatDoesNotMoveOrIsPlacedTouchingIsNoEvent)
{
    Node* floor = Box({0, 0, 0}, {6, 1, 1});
    // A character standing on the floor, its body collider and a kinematic limb, and a post placed inside the floor.
    Node* body = Box({0, 0.9f, 0}, {0.5f, 0.8f, 1});
    Node* limb = Box({0.1f, 0.3f, 0}, {0.1f, 0.4f, 1}, 0, body);
    Body(limb).m_isKinematic = true;
    Node* post = Box({2, 0.4f, 0}, {0.2f, 0.4f, 1});
    TouchProbe& floorProbe = Probe(floor);
    TouchProbe& bodyProbe = Probe(body);
    Step(30);
    EXPECT_TRUE(floorProbe.enters.empty());
    EXPECT_TRUE(bodyProbe.enters.empty());
    // Walking along the floor: the floor and the character's own parts were touched before it moved.
    Walk(body, 0.02f, 30);
    EXPECT_TRUE(bodyProbe.enters.empty()) << "its own limb, and the floor it stood on, are no new touch";
    (void)post;
}

TEST_F(MovingTouches, TheCollisionMatrixAndTriggersAreRespected)
{
    std::string error;
    ASSERT_TRUE(ProjectSettings::Load(std::string(PINFLOW_TEST_DATA_DIR) + "/platform/physics/project.json", error))
        << error;
    Node* bombPost = Box({1, 0, 0}, {0.4f, 0.4f, 1}, LayerMask::NameToLayer("Bomb"));
    Node* zone = Box({1, 2, 0}, {0.4f, 0.4f, 1});
    zone->GetComponent<Collider>()->m_isTrigger = true;
    Node* walker = Box({0, 0, 0}, {0.4f, 0.4f, 1}, LayerMask::NameToLayer("Person"));
    Node* other = Box({0, 2, 0}, {0.4f, 0.4f, 1});
    TouchProbe& probe = Probe(walker);
    TouchProbe& otherProbe = Probe(other);
    Step();
    for (int i = 0; i < 30; ++i)
    {
        walker->SetPosition(walker->Position() + Vector3(0.05f, 0, 0));
        other->SetPosition(other->Position() + Vector3(0.05f, 0, 0));
        Step();
    }
    EXPECT_TRUE(probe.enters.empty()) << "Person and Bomb do not collide";
    EXPECT_TRUE(otherProbe.enters.empty()) << "a trigger is entered, not touched";
    (void)bombPost;
}

TEST_F(MovingTouches, ACallbackDestroyingEitherSideIsSafe)
{
    Node* a = Box({1, 0, 0}, {0.4f, 0.4f, 1});
    Node* b = Box({1, 1, 0}, {0.4f, 0.4f, 1});
    Node* walker = Box({0, 0.5f, 0}, {0.4f, 1.4f, 1});
    TouchProbe& probe = Probe(walker);
    Step();
    probe.enters.clear();
    int destroyed = 0;
    struct Destroyer final : Component
    {
        int* count = nullptr;

      protected:
        void OnCollisionEnter(const Collision& collision) override
        {
            ++*count;
            DestroyImmediate(collision.node);
        }
    };
    walker->AddComponent<Destroyer>().count = &destroyed;
    Walk(walker, 0.05f, 20);
    EXPECT_EQ(destroyed, 2) << "both posts begin in one step; the second is still told";
    (void)a;
    (void)b;
}
