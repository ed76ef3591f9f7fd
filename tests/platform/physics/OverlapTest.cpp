/*
 * Tests queries that ask which colliders touch a sphere and how deeply two colliders overlap,
 * without waiting for the simulation to report it. The sphere tests compare the returned list with
 * the expected nodes, order included. The penetration tests pass in poses of their own, so where
 * the nodes stand does not matter. Concave outlines are checked both for substance and for the
 * empty space inside their notch.
 */
#include "PhysicsFixture.h"

using namespace platform;

namespace
{
class Overlap : public testing_support::PhysicsTest
{
};

std::vector<Node*> NodesOf(const std::vector<Collider*>& colliders)
{
    // Keeps the order of the results, so that comparing the lists also checks the order.
    std::vector<Node*> out;
    for (Collider* c : colliders)
        out.push_back(&c->GetNode());
    return out;
}
} // namespace

TEST_F(Overlap, SphereFindsTouchingCollidersOnMaskLayersInCreationOrder)
{
    // Its near face is at 5 - 0.5 = 4.5, well outside the radius of 3.
    Node* far = Box({5, 0, 0}, {1, 1, 1}, 8);
    Node* edge = Box({3.5f, 0, 0}, {1, 1, 1}, 8); // its face lies exactly on the sphere
    Node* inside = Ball({0, 1, 0}, 0.25f, 9);
    Node* ignored = Box({-1, 0, 0}, {1, 1, 1}, LayerMask::IGNORE_RAYCAST_LAYER);
    Node* otherLayer = Box({0, -1, 0}, {1, 1, 1}, 10);
    Node* around = Box({0, 0, 0}, {20, 0.2f, 1}, 8); // the centre lies inside it
    (void)far;

    // With no mask given, the layer that raycasts ignore is searched as well, and a collider that
    // only touches the sphere counts.
    EXPECT_EQ(NodesOf(Physics::OverlapSphere({0, 0, 0}, 3.0f)),
              (std::vector<Node*>{edge, inside, ignored, otherLayer, around}));
    EXPECT_EQ(NodesOf(Physics::OverlapSphere({0, 0, 0}, 3.0f, (1 << 8) | (1 << 9))),
              (std::vector<Node*>{edge, inside, around}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 3.0f, 1 << 11).empty());
    // Depth counts: a sphere far in front of the plane touches nothing there.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, -10}, 3.0f).empty());
}

TEST_F(Overlap, DisabledAndDestroyedCollidersAreNotFound)
{
    Node* a = Ball({0, 0, 0}, 0.5f);
    Node* b = Ball({1, 0, 0}, 0.5f);
    a->GetComponent<SphereCollider>()->SetEnabled(false);
    // No step comes after the disabling, so the query has to notice it by itself.
    EXPECT_EQ(NodesOf(Physics::OverlapSphere({0, 0, 0}, 2.0f)), (std::vector<Node*>{b}));
    DestroyImmediate(b);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 2.0f).empty());
}

TEST_F(Overlap, PenetrationAtGivenPoses)
{
    // Both nodes stand far from each other and from the poses used below. A result taken from the
    // nodes' own places would find no overlap.
    Node* a = Box({100, 100, 0}, {2, 2, 1});
    Node* b = Box({-50, 0, 0}, {2, 2, 1});
    const Collider& ca = *a->GetComponent<Collider>();
    const Collider& cb = *b->GetComponent<Collider>();
    const Quaternion none{1, 0, 0, 0};
    Vector3 direction{};
    float distance = 0.0f;

    // The half widths add up to 1 + 1 = 2 and the centres are 1.5 apart, so the overlap is 0.5.
    // The direction is the way to push the first collider clear of the second.
    ASSERT_TRUE(Physics::ComputePenetration(ca, {1.5f, 0, 0}, none, cb, {0, 0, 0}, none, direction, distance));
    EXPECT_NEAR(distance, 0.5f, 1e-4f);
    EXPECT_NEAR(glm::length(direction - Vector3(1, 0, 0)), 0.0f, 1e-4f);

    EXPECT_FALSE(Physics::ComputePenetration(ca, {2.5f, 0, 0}, none, cb, {0, 0, 0}, none, direction, distance));
    // Turned by 45 degrees the corner reaches sqrt(2) from the centre, into the other box.
    EXPECT_TRUE(Physics::ComputePenetration(ca, {2.3f, 0, 0}, math::Euler({0, 0, 45}), cb, {0, 0, 0}, none, direction,
                                            distance));
    // Different depths never overlap.
    EXPECT_FALSE(Physics::ComputePenetration(ca, {0, 0, 3}, none, cb, {0, 0, 0}, none, direction, distance));
}

TEST_F(Overlap, ConcaveMeshPenetratesOnlyWhereItHasSubstance)
{
    Node* u = Node::Create("U");
    auto& mesh = u->AddComponent<PolygonCollider>();
    mesh.m_isMesh = true;
    // The outline runs around a U with arms from 1 to 2 on either side and a notch between them,
    // open at the top with its floor at y = -1.
    mesh.m_points = {{-2, -2}, {2, -2}, {2, 2}, {1, 2}, {1, -1}, {-1, -1}, {-1, 2}, {-2, 2}};
    EXPECT_FALSE(mesh.IsConvex());
    Node* probe = Ball({50, 0, 0}, 0.3f);
    const Quaternion none{1, 0, 0, 0};
    Vector3 direction{};
    float distance = 0.0f;
    const Collider& ball = *probe->GetComponent<Collider>();
    // The ball's edge stays 0.7 away from both arms, yet it lies inside the convex hull, so
    // treating the U as convex would report a hit.
    EXPECT_FALSE(Physics::ComputePenetration(ball, {0, 1, 0}, none, mesh, {0, 0, 0}, none, direction, distance))
        << "the ball sits in the notch of the U";
    // At x = 1.5 the ball's centre is in the middle of the right arm.
    EXPECT_TRUE(Physics::ComputePenetration(ball, {1.5f, 0, 0}, none, mesh, {0, 0, 0}, none, direction, distance));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit, Physics::INFINITE_DISTANCE, 1 << 0));
    EXPECT_EQ(hit.node, u);
    // From y = 3 down to the notch's floor at -1 is 4. A filled-in notch would stop the ray at the
    // top, after 1.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f) << "the ray falls through the notch to its floor";
}
