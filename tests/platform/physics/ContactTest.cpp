/*
 * Tests what components are told when colliders meet. A probe component copies each collision or
 * trigger event it receives, together with the body's velocity before and after the step, and can
 * run a function from inside the callback. The tests drop or move objects, step the world and then
 * read the probes on both sides. They cover how often an event comes, what it carries, which
 * layers take part, and what happens when a callback destroys or disables one of the colliders.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Collision.h"

#include <functional>

using namespace platform;

namespace
{
// Records what physics tells its node, and the body's velocity in every FixedUpdate before the step.
class ContactProbe final : public Component
{
  public:
    // A copy of one event, kept so that a test can look at it after the callback has returned. The
    // node and body pointers are not owned and dangle once their objects are destroyed.
    struct Enter
    {
        Node* other = nullptr;
        Rigidbody* otherBody = nullptr;
        std::vector<ContactPoint> points;
        Vector3 relativeVelocity{};
        Vector3 velocityBeforeStep{}; // what FixedUpdate saw before the step that made the contact
        Vector3 velocityNow{};
    };
    std::vector<Enter> enters;
    std::vector<Collider*> triggers;
    Vector3 lastFixedVelocity{};
    std::function<void(const Collision&)> onCollision;

  protected:
    void FixedUpdate() override
    {
        // A probe on a node without a body leaves the velocity at zero.
        if (Rigidbody* body = GetComponent<Rigidbody>())
            lastFixedVelocity = body->Velocity();
    }
    void OnCollisionEnter(const Collision& collision) override
    {
        Rigidbody* body = GetComponent<Rigidbody>();
        // The event is stored before the hook runs, so it is on record even if the hook goes on to
        // destroy or disable something.
        enters.push_back({collision.node, collision.rigidbody, collision.contacts, collision.relativeVelocity,
                          lastFixedVelocity, body ? body->Velocity() : Vector3(0.0f)});
        if (onCollision)
            onCollision(collision);
    }
    void OnTriggerEnter(Collider& other) override
    {
        triggers.push_back(&other);
    }
};

class Contacts : public testing_support::PhysicsTest
{
  protected:
    ContactProbe& Probe(Node* node)
    {
        return node->AddComponent<ContactProbe>();
    }
};
} // namespace

TEST_F(Contacts, CollisionReachesBothSidesWithPointsNormalsAndPreContactVelocity)
{
    Node* ground = Box({0, 0, 0}, {10, 1, 1});
    Node* ball = Ball({0, 3, 0}, 0.5f);
    Rigidbody& body = Body(ball);
    ContactProbe& groundProbe = Probe(ground);
    ContactProbe& ballProbe = Probe(ball);
    // The ball falls 2 units in about 0.64 seconds, some 38 steps. The rest of the 90 are spent
    // lying on the ground, which must not count as a new contact.
    Step(90);

    ASSERT_EQ(ballProbe.enters.size(), 1u);
    ASSERT_EQ(groundProbe.enters.size(), 1u);
    const ContactProbe::Enter& mine = ballProbe.enters[0];
    const ContactProbe::Enter& theirs = groundProbe.enters[0];
    EXPECT_EQ(mine.other, ground);
    // The ground has a collider but no body, so the ball is given the node alone.
    EXPECT_EQ(mine.otherBody, nullptr);
    EXPECT_EQ(theirs.other, ball);
    EXPECT_EQ(theirs.otherBody, &body);

    // Falling 2 units gives about 6.3 units per second; the contact has already stopped the ball when it is told.
    EXPECT_LT(mine.velocityBeforeStep.y, -5.5f);
    EXPECT_GT(mine.velocityNow.y, mine.velocityBeforeStep.y * 0.5f);
    // Relative velocity is the other side's minus one's own: the ball sees the ground come up at
    // about 6.3, and the ground sees the ball come down at the same speed. The tolerance allows
    // for the one step of gravity added between FixedUpdate and the contact.
    EXPECT_NEAR(mine.relativeVelocity.y, -mine.velocityBeforeStep.y, 9.81f * Time::fixedDeltaTime + 1e-4f);
    EXPECT_NEAR(theirs.relativeVelocity.y, mine.velocityBeforeStep.y, 9.81f * Time::fixedDeltaTime + 1e-4f);

    ASSERT_FALSE(mine.points.empty());
    EXPECT_NEAR(glm::length(mine.points[0].normal - Vector3(0, 1, 0)), 0.0f, 1e-4f) << "from the ground up";
    // The ground is 1 high and centred on 0, so its top lies at 0.5.
    EXPECT_NEAR(mine.points[0].point.y, 0.5f, 0.05f);
    EXPECT_EQ(mine.points[0].otherCollider, ground->GetComponent<Collider>());
    ASSERT_FALSE(theirs.points.empty());
    EXPECT_NEAR(glm::length(theirs.points[0].normal - Vector3(0, -1, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(theirs.points[0].thisCollider, ground->GetComponent<Collider>());
}

TEST_F(Contacts, BodyFallingOntoABoxBeginsExactlyOnce)
{
    // The shape is made by a function and not in the table, so each node comes into being only
    // when its own case runs.
    struct Case
    {
        const char* name;
        std::function<Node*()> make;
    };
    const std::vector<Case> cases = {
        {"ball",
         [&] {
             return Ball({0.3f, 4, 0}, 0.5f);
         }},
        {"box",
         [&] {
             return Box({-0.2f, 4, 0}, {1, 1, 1});
         }},
        {"turned box",
         [&] {
             Node* n = Box({0, 4, 0}, {1, 0.5f, 1});
             // Tilted, it lands on a corner and then tips flat. The touching points change on the
             // way, but it stays one contact and must be told once.
             n->SetEulerAngles({0, 0, 20});
             return n;
         }},
        {"capsule",
         [&] {
             Node* n = Node::Create("Capsule");
             n->SetPosition({0, 4, 0});
             n->AddComponent<CapsuleCollider>();
             return n;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Node* ground = Box({0, 0, 0}, {20, 1, 1});
        Node* falling = c.make();
        Body(falling, 2.0f);
        ContactProbe& fallingProbe = Probe(falling);
        ContactProbe& groundProbe = Probe(ground);
        // Five seconds, long enough to land, tip over and settle, so a repeated begin during
        // settling would be counted.
        Step(300);
        EXPECT_EQ(fallingProbe.enters.size(), 1u);
        EXPECT_EQ(groundProbe.enters.size(), 1u);
        EXPECT_LT(std::abs(falling->GetComponent<Rigidbody>()->Velocity().y), 0.05f) << "at rest";
        // Destroyed at once so that the next case does not drop its shape onto this one's
        // leftovers.
        DestroyImmediate(ground);
        DestroyImmediate(falling);
    }
}

TEST_F(Contacts, BounceBeginsAgainAfterLeaving)
{
    Node* ground = Box({0, 0, 0}, {10, 1, 1});
    Node* ball = Ball({0, 3, 0}, 0.5f);
    ball->GetComponent<Collider>()->m_bounciness = 0.8f;
    Body(ball);
    ContactProbe& probe = Probe(ball);
    (void)ground;
    // The first landing comes after about 0.64 seconds at 6.3 units per second. Even if the full
    // 0.8 is kept, the ball leaves at 5, is back 1.02 seconds later and lands again at 1.66,
    // within the two seconds run here.
    Step(120);
    EXPECT_GE(probe.enters.size(), 2u);
}

TEST_F(Contacts, ComponentsOnTheBodyNodeHearAboutChildColliders)
{
    Node* ground = Box({0, 0, 0}, {10, 1, 1});
    Node* character = Node::Create("Character");
    character->SetPosition({0, 2, 0});
    // The collider sits on the child and the body on the parent. The foot's underside starts at
    // 1.25, so it falls 0.75 to reach the ground's top at 0.5.
    Node* foot = Box({0, 1.5f, 0}, {0.5f, 0.5f, 1}, 0, character);
    Body(character);
    ContactProbe& onBody = Probe(character);
    ContactProbe& onFoot = Probe(foot);
    (void)ground;
    Step(60);
    // One touch is told to the node with the body and to the node with the collider, once each.
    EXPECT_EQ(onBody.enters.size(), 1u);
    EXPECT_EQ(onFoot.enters.size(), 1u);
}

TEST_F(Contacts, TriggersReportEveryEntrantOnceAndStopNothing)
{
    Node* zone = Box({0, 0, 0}, {4, 1, 1});
    zone->GetComponent<Collider>()->m_isTrigger = true;
    ContactProbe& zoneProbe = Probe(zone);
    Node* ball = Ball({0, 2, 0}, 0.25f);
    Body(ball);
    ContactProbe& ballProbe = Probe(ball);

    // A kinematic body and a static collider moved in by code count; level geometry placed overlapping does not.
    Node* carried = Ball({10, 0, 0}, 0.25f);
    Body(carried).m_isKinematic = true;
    Node* pin = Box({-10, 0, 0}, {0.5f, 0.5f, 1});
    // The wall overlaps the zone from the start and never moves. Its top is at -0.4, so a ball of
    // radius 0.25 that falls through the zone comes to rest at -0.15.
    Node* wall = Box({0, -0.5f, 0}, {10, 0.2f, 1});
    ContactProbe& wallProbe = Probe(wall);
    // This step lets the world take in the starting places, so that the moves below count as
    // entering.
    Step();
    carried->SetPosition({1.5f, 0, 0});
    Step();
    pin->SetPosition({-1.5f, 0, 0});
    Step(60);

    // The order follows the moves: carried goes in first, pin one step later, and the ball needs
    // about half a second to fall that far.
    ASSERT_EQ(zoneProbe.triggers.size(), 3u);
    EXPECT_EQ(&zoneProbe.triggers[0]->GetNode(), carried);
    EXPECT_EQ(&zoneProbe.triggers[1]->GetNode(), pin);
    EXPECT_EQ(&zoneProbe.triggers[2]->GetNode(), ball) << "fell in last";
    ASSERT_EQ(ballProbe.triggers.size(), 1u);
    EXPECT_EQ(&ballProbe.triggers[0]->GetNode(), zone);
    EXPECT_TRUE(wallProbe.triggers.empty());
    EXPECT_TRUE(zoneProbe.enters.empty());
    EXPECT_NEAR(ball->Position().y, -0.15f, 0.05f) << "fell through the zone onto the wall below";
}

TEST_F(Contacts, CollisionMatrixFromProjectSettings)
{
    std::string error;
    ASSERT_TRUE(ProjectSettings::Load(std::string(PINFLOW_TEST_DATA_DIR) + "/platform/physics/project.json", error))
        << error;
    const int person = LayerMask::NameToLayer("Person");
    const int bomb = LayerMask::NameToLayer("Bomb");
    // A missing layer name has to stop the test here, since the numbers are used to place nodes on
    // layers.
    ASSERT_GE(person, 0);
    ASSERT_GE(bomb, 0);
    Node* floor = Box({0, 0, 0}, {20, 1, 1}, person);
    Node* bombBall = Ball({-2, 2, 0}, 0.5f, bomb);
    Node* coin = Ball({2, 2, 0}, 0.5f, LayerMask::NameToLayer("Coin"));
    Body(bombBall);
    Body(coin);
    ContactProbe& probe = Probe(bombBall);
    (void)floor;
    Step(60);
    // One second of free fall covers about 5 units, from 2 down to roughly -3, so -2 is reached
    // only if the floor did not stop it.
    EXPECT_LT(bombBall->Position().y, -2.0f) << "Person and Bomb pass through each other";
    EXPECT_NEAR(coin->Position().y, 1.0f, 0.05f);
    EXPECT_TRUE(probe.enters.empty());

    // A layer changed at run time takes effect before the next step.
    coin->layer = bomb;
    Step(60);
    EXPECT_LT(coin->Position().y, -2.0f);
}

TEST_F(Contacts, CallbackDestroyingTheOtherSideIsSafe)
{
    Node* ground = Box({0, 0, 0}, {10, 1, 1});
    Node* ball = Ball({0, 2, 0}, 0.5f);
    Body(ball);
    // Whichever side hears first destroys the other at once; the other is then never told.
    int told = 0;
    auto destroyOther = [&told](const Collision& c) {
        // Counted in both callbacks, so a second call on the surviving side would show up as 2.
        ++told;
        DestroyImmediate(c.node);
    };
    Probe(ground).onCollision = destroyOther;
    Probe(ball).onCollision = destroyOther;
    Step(60);
    EXPECT_EQ(told, 1);
    // The fixture's helpers name the nodes Ball and Box. The != acts as an exclusive or: exactly
    // one of them must be left.
    EXPECT_TRUE((Node::FindByName("Ball") == nullptr) != (Node::FindByName("Box") == nullptr));
}

TEST_F(Contacts, BothSidesHearEvenWhenTheFirstSwitchesItsColliderOff)
{
    Node* ground = Box({0, 0, 0}, {10, 1, 1});
    Node* bomb = Ball({0, 2, 0}, 0.5f);
    Body(bomb);
    int told = 0;
    // Like a bomb going off: its body stops and its collider goes, inside the callback.
    auto goOff = [&told, bomb](const Collision&) {
        ++told;
        // Here both nodes outlive the callback and only the contact's cause disappears, so the
        // second side is still owed its event.
        bomb->GetComponent<Rigidbody>()->SetIsKinematic(true);
        bomb->GetComponent<Collider>()->SetEnabled(false);
    };
    Probe(ground).onCollision = goOff;
    Probe(bomb).onCollision = goOff;
    Step(60);
    EXPECT_EQ(told, 2);
    RaycastHit hit;
    // With its collider on, the bomb would be the first thing this ray meets from above. Hitting
    // the ground shows that the collider really left the world.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.node, ground);
}
