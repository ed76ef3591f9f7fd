/*
 * Checks Physics::Raycast and Physics::RaycastAll against colliders whose hit distances can be
 * worked out by hand. A table of rays covers length, layer mask, starts inside a collider, depth
 * and degenerate directions; each row builds its boxes, casts once and destroys them. The other
 * tests cover further outlines, changes made between queries, triggers and the order of the full
 * hit list. Many casts run with no step before them, so a query has to see the scene as it stands,
 * not as the last step left it.
 */
#include "PhysicsFixture.h"

#include <vector>

using namespace platform;

namespace
{
class Raycast : public testing_support::PhysicsTest
{
};

// The layer comes last and has a default, so rows that don't care about layers can leave it out.
struct Placed
{
    Vector3 position;
    Vector3 size;
    int layer = 0;
};

// The expected distance and normal are compared only when a hit is both expected and found, so
// rows that miss fill them with 0 and {}.
struct RayCase
{
    const char* name;
    std::vector<Placed> boxes;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    int mask;
    int expectedBox; // index into boxes, -1 for no hit
    float expectedDistance;
    Vector3 expectedNormal;
};

constexpr float UNLIMITED = Physics::INFINITE_DISTANCE;
constexpr int DEFAULT_MASK = LayerMask::DEFAULT_RAYCAST;
} // namespace

TEST_F(Raycast, RayRules)
{
    // Such a box reaches 0.5 from its centre: from the origin along +x, one at x = 3 is entered at
    // 2.5 and one at x = 6 at 5.5.
    const Vector3 unit(1.0f);
    // Limits lie close to the surface: the box at x = 3 is missed with length 2.4 and hit with
    // 2.5. The thin box at x = 1.5 is 0.2 wide, hence 1.5 - 0.1 = 1.4, and it is made last so that
    // creation order cannot be what picks it. Depth counts too: a ray at z = 2 passes a box that
    // spans z from -0.5 to 0.5. glm::normalize of a zero vector yields NaN, so the last row tests
    // a NaN direction and the one before it plain zeros.
    const std::vector<RayCase> cases = {
        {"first hit of two in a row",
         {{{6, 0, 0}, unit}, {{3, 0, 0}, unit}},
         {0, 0, 0},
         {1, 0, 0},
         UNLIMITED,
         DEFAULT_MASK,
         1,
         2.5f,
         {-1, 0, 0}},
        {"unlimited length reaches far away",
         {{{1000, 0, 0}, unit}},
         {0, 0, 0},
         {1, 0, 0},
         UNLIMITED,
         DEFAULT_MASK,
         0,
         999.5f,
         {-1, 0, 0}},
        {"a length short of the collider misses",
         {{{3, 0, 0}, unit}},
         {0, 0, 0},
         {1, 0, 0},
         2.4f,
         DEFAULT_MASK,
         -1,
         0,
         {}},
        {"a length reaching the surface hits",
         {{{3, 0, 0}, unit}},
         {0, 0, 0},
         {1, 0, 0},
         2.5f,
         DEFAULT_MASK,
         0,
         2.5f,
         {-1, 0, 0}},
        {"mask skips other layers",
         {{{3, 0, 0}, unit, 8}, {{6, 0, 0}, unit, 0}},
         {0, 0, 0},
         {1, 0, 0},
         UNLIMITED,
         1 << 0,
         1,
         5.5f,
         {-1, 0, 0}},
        {"mask selects one layer",
         {{{3, 0, 0}, unit, 0}, {{6, 0, 0}, unit, 8}},
         {0, 0, 0},
         {1, 0, 0},
         UNLIMITED,
         1 << 8,
         1,
         5.5f,
         {-1, 0, 0}},
        {"default mask skips Ignore Raycast",
         {{{3, 0, 0}, unit, LayerMask::IGNORE_RAYCAST_LAYER}, {{6, 0, 0}, unit}},
         {0, 0, 0},
         {1, 0, 0},
         UNLIMITED,
         DEFAULT_MASK,
         1,
         5.5f,
         {-1, 0, 0}},
        {"everything includes Ignore Raycast",
         {{{3, 0, 0}, unit, LayerMask::IGNORE_RAYCAST_LAYER}},
         {0, 0, 0},
         {1, 0, 0},
         UNLIMITED,
         LayerMask::EVERYTHING,
         0,
         2.5f,
         {-1, 0, 0}},
        {"origin inside a collider skips it",
         {{{0, 0, 0}, {2, 2, 1}}, {{5, 0, 0}, unit}},
         {0, 0, 0},
         {1, 0, 0},
         UNLIMITED,
         DEFAULT_MASK,
         1,
         4.5f,
         {-1, 0, 0}},
        {"origin inside the only collider hits nothing",
         {{{0, 0, 0}, {2, 2, 1}}},
         {0.5f, 0, 0},
         {-1, 0, 0},
         UNLIMITED,
         DEFAULT_MASK,
         -1,
         0,
         {}},
        {"nearer collider blocks, whatever the order made",
         {{{3, 0, 0}, unit}, {{-2, 0, 0}, unit}, {{1.5f, 0, 0}, {0.2f, 4, 1}}},
         {0, 0, 0},
         {1, 0, 0},
         UNLIMITED,
         DEFAULT_MASK,
         2,
         1.4f,
         {-1, 0, 0}},
        {"direction need not be unit length",
         {{{0, -5, 0}, unit}},
         {0, 0, 0},
         {0, -7, 0},
         UNLIMITED,
         DEFAULT_MASK,
         0,
         4.5f,
         {0, 1, 0}},
        {"camera ray along z enters the front face",
         {{{0, 0, 0}, unit}},
         {0.2f, 0.1f, -10},
         {0, 0, 1},
         30.0f,
         DEFAULT_MASK,
         0,
         9.5f,
         {0, 0, -1}},
        {"camera ray beside the outline misses",
         {{{0, 0, 0}, unit}},
         {0.6f, 0, -10},
         {0, 0, 1},
         30.0f,
         DEFAULT_MASK,
         -1,
         0,
         {}},
        {"in-plane ray at another depth misses",
         {{{3, 0, 0}, unit}},
         {0, 0, 2},
         {1, 0, 0},
         UNLIMITED,
         DEFAULT_MASK,
         -1,
         0,
         {}},
        {"ray backwards misses", {{{3, 0, 0}, unit}}, {0, 0, 0}, {-1, 0, 0}, UNLIMITED, DEFAULT_MASK, -1, 0, {}},
        {"zero direction hits nothing",
         {{{0.2f, 0, 0}, unit}},
         {2, 0, 0},
         {0, 0, 0},
         UNLIMITED,
         DEFAULT_MASK,
         -1,
         0,
         {}},
        {"a direction normalised from zero hits nothing",
         {{{0.2f, 0, 0}, unit}},
         {2, 0, 0},
         glm::normalize(Vector3(0.0f)),
         UNLIMITED,
         DEFAULT_MASK,
         -1,
         0,
         {}},
    };
    for (const RayCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Filled in the order of c.boxes, so expectedBox is a valid index into both lists.
        std::vector<Node*> nodes;
        for (const Placed& p : c.boxes)
            nodes.push_back(Box(p.position, p.size, p.layer));
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask);
        EXPECT_EQ(found, c.expectedBox >= 0);
        // Both conditions are needed: a miss leaves nothing to compare, and an expectedBox of -1
        // would become a huge index when cast to size_t.
        if (found && c.expectedBox >= 0)
        {
            EXPECT_EQ(hit.node, nodes[static_cast<size_t>(c.expectedBox)]);
            EXPECT_EQ(hit.collider, nodes[static_cast<size_t>(c.expectedBox)]->GetComponent<Collider>());
            EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
            // Distance is in world units, not in multiples of the direction's length. For
            // direction (0, -7, 0) and distance 4.5 the point must be (0, -4.5, 0), the top of the
            // box centred at y = -5.
            EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * hit.distance)), 0.0f, 1e-4f);
            EXPECT_NEAR(glm::length(hit.normal - c.expectedNormal), 0.0f, 1e-4f);
        }
        // Destroy would keep the boxes until the end of a frame, and no frame runs here, so they
        // would stand in the way of the next row's ray.
        for (Node* n : nodes)
            DestroyImmediate(n);
    }
}

TEST_F(Raycast, CirclesCapsulesAndTurnedBoxesAreHitOnTheirOutline)
{
    // The shapes of this test lie on four different sides of the origin, so they can stay in the
    // scene together. The ball is met at 4 - 1 = 3.
    Ball({4, 0, 0}, 1.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);

    Node* capsule = Node::Create("Capsule");
    capsule->SetPosition({0, 6, 0});
    auto& shape = capsule->AddComponent<CapsuleCollider>();
    shape.m_radius = 0.5f;
    shape.m_height = 3.0f;
    // Along y: the rounded end 1.5 below the centre is what an upward ray meets.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.node, capsule);
    // 6 - 1.5 = 4.5, which shows that the height of 3 includes the rounded ends.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    // More corners than Box2D takes in one polygon: cut into pieces, still hit on the outline.
    Node* round = Node::Create("Round");
    round->SetPosition({-6, 0, 0});
    auto& outline = round->AddComponent<PolygonCollider>();
    // The corner for i = 8 is at (-1, 0) and the one for i = 0 at (1, 0). With the shape centred
    // at x = -6, the latter faces the origin and is met at 6 - 1 = 5.
    for (int i = 0; i < 16; ++i)
    {
        const float a = static_cast<float>(i) * 2.0f * math::PI / 16.0f;
        outline.m_points.emplace_back(std::cos(a), std::sin(a));
    }
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.node, round);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);

    // A box of side 2 turned by 45 degrees points a corner at the ray, sqrt(2) above its centre,
    // where the unturned box would have a flat side at 1.
    Node* turned = Box({0, -4, 0}, {2, 2, 1});
    turned->SetEulerAngles({0, 0, 45});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.node, turned);
    EXPECT_NEAR(hit.distance, 4.0f - std::sqrt(2.0f), 1e-4f);
}

TEST_F(Raycast, SeesNodesMovedAndCollidersSwitchedSinceTheLastStep)
{
    Node* wall = Box({3, 0, 0}, {1, 1, 1});
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));

    // No step runs between the move and the casts, so the query itself must notice that the old
    // place is empty and the new one taken.
    wall->SetPosition({0, 3, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

    // Switching off the collider and, further down, the whole node are separate ways to hide it
    // from rays; both act at once and can be undone.
    wall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    wall->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    wall->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
    wall->SetActive(true);
    Destroy(wall);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit)) << "destruction waits for the end of the frame";
    Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
}

TEST_F(Raycast, TriggersAreHitUnlessQueriesSkipThem)
{
    Node* zone = Box({3, 0, 0}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->m_isTrigger = true;
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    // A static flag shared by all tests. The check below is an EXPECT, which carries on after a
    // failure, so the flag is put back in either case.
    Physics::queriesHitTriggers = false;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    Physics::queriesHitTriggers = true;
}

TEST_F(Raycast, RaycastAllListsEveryColliderOnTheRayNearestFirstAndTiesByAge)
{
    // Made before the nearer boxes, so a list in order of creation would fail the comparison
    // below.
    Node* far = Box({6, 0, 0}, {1, 1, 1});
    Node* near = Box({3, 0, 0}, {1, 1, 1});
    Node* twin = Box({3, 0, 0}, {1, 1, 1}); // same place as `near`, made after it
    Node* beyond = Box({12, 0, 0}, {1, 1, 1});
    Node* behind = Box({-3, 0, 0}, {1, 1, 1});
    Node* holder = Box({0, 0, 0}, {1, 1, 1}); // holds the origin: never reported
    // With a length of 10 the box at x = 6 counts, entered at 5.5, while the one at x = 12 would
    // be entered at 11.5 and drops out.
    const std::vector<RaycastHit> hits = Physics::RaycastAll(Ray{{0, 0, 0}, {1, 0, 0}}, 10.0f);
    std::vector<Node*> nodes;
    for (const RaycastHit& h : hits)
        nodes.push_back(h.node);
    EXPECT_EQ(nodes, (std::vector<Node*>{near, twin, far}));
    // An ASSERT, because the lines below index into the list and must not run if it is shorter.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_FLOAT_EQ(hits[0].distance, 2.5f);
    EXPECT_FLOAT_EQ(hits[2].distance, 5.5f);
    RaycastHit first;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, first, 10.0f));
    EXPECT_EQ(first.node, near) << "the single query reports the first of the list";
    (void)beyond;
    (void)behind;
    (void)holder;
}
