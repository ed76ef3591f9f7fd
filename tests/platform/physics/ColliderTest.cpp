/*
 * Tests colliders through their whole life: how ids are handed out and looked up, how switching
 * components on and off reaches the simulation, and how data files turn into bodies, colliders and
 * hinges or into error messages. Most tests build a small scene with the fixture's helpers,
 * advance it with Step and then read positions or cast rays. The determinism test stands apart: it
 * makes its own Engine, runs the same pile twice and compares a hash of the final world.
 */
#include "PhysicsFixture.h"

#include "platform/data/NodeBuilder.h"
#include "platform/data/Resources.h"
#include "platform/physics/ColliderRegistry.h"
#include "platform/physics/HingeJoint.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <box2d/box2d.h>

#include <cstring>

using namespace platform;

namespace
{
class Colliders : public testing_support::PhysicsTest
{
  protected:
    void UseAssets()
    {
        // An ASSERT in a helper returns only from the helper, so after a failure here the calling
        // test still runs on.
        ASSERT_TRUE(Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/platform/physics"));
    }
    void TearDown() override
    {
        // The root is set through a static call and would outlast the test, so it is put back
        // after each one, whether or not the test changed it.
        Resources::SetRoot(PINFLOW_ASSETS_DIR);
    }
};

// Positions and angles of every body, folded into one number.
uint64_t WorldHash(const PhysicsWorld& world)
{
    // Xor followed by multiply makes the result depend on the order of the bodies as well as on
    // their values. Overflow is harmless because unsigned arithmetic wraps.
    uint64_t hash = 1469598103934665603ull;
    for (const b2Body* body = world.World()->GetBodyList(); body; body = body->GetNext())
    {
        const float values[3] = {body->GetPosition().x, body->GetPosition().y, body->GetAngle()};
        for (float v : values)
        {
            // Hashing the raw bits lets a difference in the last place of a float change the
            // result, which a comparison with a tolerance would hide.
            uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    return hash;
}
} // namespace

TEST_F(Colliders, IdsResolveWhileTheColliderLivesAndAreNeverReused)
{
    Node* a = Box({0, 0, 0}, {1, 1, 1});
    Node* b = Ball({3, 0, 0}, 0.5f);
    Collider* ca = a->GetComponent<Collider>();
    Collider* cb = b->GetComponent<Collider>();
    EXPECT_GT(ca->Id(), 0);
    EXPECT_GT(cb->Id(), ca->Id());
    EXPECT_EQ(ColliderRegistry::Find(ca->Id()), ca);
    EXPECT_EQ(ColliderRegistry::Find(cb->Id()), cb);
    // Ids start above 0, so 0 can never name a collider.
    EXPECT_EQ(ColliderRegistry::Find(0), nullptr);

    // The fluid solver meets colliders as Box2D fixtures carrying the id.
    PhysicsWorld::Get().Sync();
    // Asserted rather than expected, because the next lines index the first fixture.
    ASSERT_FALSE(ca->Fixtures().empty());
    EXPECT_EQ(static_cast<int>(ca->Fixtures()[0]->GetUserData().pointer), ca->Id());
    EXPECT_EQ(ca->Fixtures()[0]->GetBody()->GetWorld(), PhysicsWorld::Get().World());

    const int goneId = cb->Id();
    cb->SetEnabled(false);
    EXPECT_EQ(ColliderRegistry::Find(goneId), cb) << "a disabled collider still exists";
    DestroyImmediate(b);
    EXPECT_EQ(ColliderRegistry::Find(goneId), nullptr);
    Node* c = Ball({3, 0, 0}, 0.5f);
    // A like ball in the same place still gets a higher id, so an old id kept somewhere can never
    // resolve to a newer collider.
    EXPECT_GT(c->GetComponent<Collider>()->Id(), goneId);
}

TEST_F(Colliders, EnablingDisablingAndDestroyingTakeEffectBeforeTheNextStep)
{
    Node* ground = Box({0, 0, 0}, {10, 1, 1});
    Node* ball = Ball({0, 1, 0}, 0.5f);
    Rigidbody& body = Body(ball);
    Step(30);
    // The ground's top is at 0.5 and the ball's radius is 0.5, so it rests with its centre at 1.0.
    const float resting = ball->Position().y;
    EXPECT_NEAR(resting, 1.0f, 0.05f);

    ground->GetComponent<Collider>()->SetEnabled(false);
    Step();
    EXPECT_LT(ball->Position().y, resting);
    ground->GetComponent<Collider>()->SetEnabled(true);
    // The ball has begun to fall through the disabled ground, so both its place and its speed are
    // reset before it can rest again.
    ball->SetPosition({0, 1, 0});
    body.SetVelocity({0, 0, 0});
    Step(30);
    EXPECT_NEAR(ball->Position().y, 1.0f, 0.05f);

    // Without its body the ball's collider is static where the node is.
    body.SetEnabled(false);
    Step(30);
    EXPECT_NEAR(ball->Position().y, 1.0f, 0.05f);
    RaycastHit hit;
    // The ray comes from above and meets the ball before the ground. The hit names the node but no
    // rigidbody, since the body is off.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.node, ball);
    EXPECT_EQ(hit.rigidbody, nullptr);
    body.SetEnabled(true);
    // No Step comes between enabling the body and this cast, so the query itself has to see the
    // change.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, &body);

    Destroy(ground);
    Step(); // the ground goes at the end of this frame
    // Measured after the step in which the ground is removed, so the fall below happens wholly
    // without it. Ten steps of 1/60 second drop a free ball by about 0.15, more than the 0.1 asked
    // for.
    const float before = ball->Position().y;
    Step(10);
    EXPECT_LT(ball->Position().y, before - 0.1f);
}

TEST_F(Colliders, DataFilesBuildBodiesCollidersAndHinges)
{
    UseAssets();
    SceneManager::LoadScene("Ragdoll");
    Step();
    Node* torso = Node::FindByName("Character/Torso");
    Node* arm = Node::FindByName("Character/Arm");
    ASSERT_NE(torso, nullptr);
    ASSERT_NE(arm, nullptr);
    Rigidbody* armBody = arm->GetComponent<Rigidbody>();
    EXPECT_TRUE(armBody->IsKinematic());
    EXPECT_EQ(armBody->m_constraints,
              RigidbodyConstraints::FREEZE_POSITION_Z | RigidbodyConstraints::FREEZE_ROTATION_X);
    EXPECT_EQ(arm->GetComponent<BoxCollider>()->m_friction, 0.4f);
    auto* elbow = arm->GetComponent<HingeJoint>();
    EXPECT_EQ(elbow->m_connectedBody.Get(), torso->GetComponent<Rigidbody>());
    EXPECT_TRUE(elbow->IsJoined());
    EXPECT_EQ(arm->layer, LayerMask::NameToLayer("Person"));
    EXPECT_FALSE(Node::FindByName("Character/Shield")->GetComponent<PolygonCollider>()->IsConvex());

    // The arm was loaded kinematic, so nothing would pull on the hinge until both bodies are
    // handed to the simulation.
    torso->GetComponent<Rigidbody>()->SetIsKinematic(false);
    armBody->SetIsKinematic(false);
    Step(180);
    EXPECT_NEAR(torso->Position().y, -2.5f + 0.3f, 0.1f) << "the torso lies on the floor";
    // Both local points name the hinge, one seen from the arm and one from the torso, so their
    // distance in the world is how far the joint has drifted apart.
    EXPECT_LT(glm::length(arm->TransformPoint({-0.4f, 0, 0}) - torso->TransformPoint({0.3f, 0.3f, 0})), 0.03f);
    EXPECT_GE(elbow->Angle(), -61.0f);
    EXPECT_LE(elbow->Angle(), 61.0f);
}

TEST_F(Colliders, BadOutlinesAndConstraintsFailTheLoadNamingTheField)
{
    UseAssets();
    std::vector<std::unique_ptr<Node>> roots;
    std::vector<std::string> errors;
    EXPECT_FALSE(NodeBuilder::BuildScene("BadColliders", roots, errors));
    // A failed load hands back no nodes at all, not the ones that happened to be valid.
    EXPECT_TRUE(roots.empty());
    // One load has to report all of these, so reading goes on after the first error. Feather even
    // gives two from a single component.
    const std::vector<std::string> expected = {
        "scenes/BadColliders.json: node 'Wall', component 'PolygonCollider', field 'm_points': the polygon is not "
        "convex; mark it \"m_isMesh\": true to use a concave outline",
        "scenes/BadColliders.json: node 'Bowtie', component 'PolygonCollider', field 'm_points': the polygon's "
        "outline crosses itself",
        "scenes/BadColliders.json: node 'Line', component 'PolygonCollider', field 'm_points': a polygon needs at "
        "least 3 points, found 2",
        "scenes/BadColliders.json: node 'Crate', component 'Rigidbody', field 'm_constraints': unknown constraint "
        "\"FREEZE_SIDEWAYS\"",
        "scenes/BadColliders.json: node 'Feather', component 'Rigidbody', field 'm_mass': must be above 0, found 0",
        "scenes/BadColliders.json: node 'Feather', component 'Rigidbody', field 'm_drag': must be at least 0, found -1",
    };
    // Each message is searched for on its own, so neither their order nor further errors matter.
    for (const std::string& e : expected)
        EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e << "\n"
                                                                            << testing::PrintToString(errors);
}

TEST(PhysicsDeterminism, SameSceneSameStepsSameWorld)
{
    // Each run owns its Engine, which is gone when the lambda returns, so the second run inherits
    // nothing from the first. The hash is taken while that Engine still lives.
    auto run = []() {
        // Settings loaded by another test would otherwise carry over and change the result.
        ProjectSettings::ResetToDefaults();
        Engine engine;
        Node* ground = Node::Create("Ground");
        ground->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>().m_size = {30, 1, 1};
        for (int i = 0; i < 40; ++i)
        {
            Node* n = Node::Create("Piece");
            // Two rows of twenty: piece 25 is in column 5 of row 1, at x = -4 + 2.25 = -1.75 and y
            // = 1 + 0.9 = 1.9. The integer division i / 20 picks the row.
            n->SetPosition({-4.0f + 0.45f * static_cast<float>(i % 20), 1.0f + 0.9f * static_cast<float>(i / 20), 0});
            n->SetEulerAngles({0, 0, 7.0f * static_cast<float>(i)});
            // Every third piece is a ball, 14 of the 40, and the masses run from 1.0 to 4.9, so
            // the pile mixes shapes and weights.
            if (i % 3 == 0)
                n->AddComponent<SphereCollider>().m_radius = 0.2f;
            else
                n->AddComponent<BoxCollider>().m_size = {0.4f, 0.4f, 1};
            n->AddComponent<Rigidbody>().m_mass = 1.0f + 0.1f * static_cast<float>(i);
        }
        for (int step = 0; step < 240; ++step)
            engine.Tick(Time::fixedDeltaTime);
        return WorldHash(PhysicsWorld::Get());
    };
    const uint64_t first = run();
    EXPECT_EQ(run(), first);
    // The same under every compiler and sanitizer build; a change here changes every replay.
    EXPECT_EQ(first, 697665862035041686u);
}
