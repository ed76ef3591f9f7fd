/*
 * Measures and queries Box2D fixtures by their outlines, and turns convex pieces into Box2D
 * shapes. The Separation overloads run b2Distance on the bare cores and then take off what
 * OutlineRadius reports for each shape. Nothing is stored between calls: results are returned or
 * appended to the caller's vectors.
 */
#include "FixtureMath.h"

#include "Collider.h"
#include "ConvexPiece.h"

#include <algorithm>

#include <cmath>

namespace platform
{
// A polygon also carries an m_radius, but that is Box2D's skin and not part of the outline, hence
// zero.
float FixtureMath::OutlineRadius(const b2Shape& shape)
{
    return shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
}

// Takes a bare shape with its own transform, so a shape can be tested at a pose where no body
// stands. Only child 0 of `shapeB` is measured.
float FixtureMath::Separation(const b2Fixture& a, int childA, const b2Shape& shapeB, const b2Transform& xfB)
{
    b2DistanceInput input;
    input.proxyA.Set(a.GetShape(), childA);
    input.proxyB.Set(&shapeB, 0);
    input.transformA = a.GetBody()->GetTransform();
    input.transformB = xfB;
    input.useRadii = false;
    b2SimplexCache cache;
    // An empty cache makes b2Distance start afresh; the count must be set because it is read
    // first.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // Circles of radius 1 and 0.5 with centres 1.2 apart give 1.2 - 1.5 = -0.3. Overlapping
    // polygons give 0, not a depth, since the core distance never drops below zero.
    return output.distance - OutlineRadius(*a.GetShape()) - OutlineRadius(shapeB);
}

float FixtureMath::Separation(const b2Fixture& a, int childA, const b2Fixture& b, int childB)
{
    b2DistanceInput input;
    input.proxyA.Set(a.GetShape(), childA);
    input.proxyB.Set(b.GetShape(), childB);
    input.transformA = a.GetBody()->GetTransform();
    input.transformB = b.GetBody()->GetTransform();
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance - OutlineRadius(*a.GetShape()) - OutlineRadius(*b.GetShape());
}

void FixtureMath::FixturesIn(b2World& world, const b2AABB& box, std::vector<b2Fixture*>& found)
{
    struct Query final : b2QueryCallback
    {
        std::vector<b2Fixture*>* found = nullptr;
        bool ReportFixture(b2Fixture* f) override
        {
            found->push_back(f);
            // Returning true keeps the query going; false would stop it at the first fixture.
            return true;
        }
    } query;
    query.found = &found;
    world.QueryAABB(&query, box);
}

bool FixtureMath::Contains(const Collider& collider, const b2Vec2& point)
{
    for (const b2Fixture* fixture : collider.Fixtures())
        if (fixture->TestPoint(point))
            return true;
    return false;
}

void FixtureMath::AppendShapes(const ConvexPiece& piece, const b2Transform& xf, std::vector<b2PolygonShape>& polygons,
                               std::vector<b2CircleShape>& circles)
{
    // Takes a point out of the world into the body's frame: with xf at (10, 0) and unrotated, (12,
    // 1) becomes (2, 1).
    auto local = [&](const Vector2& v) { return b2MulT(xf, b2Vec2(v.x, v.y)); };
    auto addCircle = [&](const Vector2& center) {
        b2CircleShape circle;
        circle.m_p = local(center);
        circle.m_radius = piece.radius;
        circles.push_back(circle);
    };
    if (piece.count == 1)
    {
        // A bare point has no area, so it adds no shape.
        if (piece.radius > 0.0f)
            addCircle(piece.vertices[0]);
        return;
    }
    if (piece.count == 2)
    {
        Vector2 a = piece.vertices[0];
        Vector2 b = piece.vertices[1];
        Vector2 along = glm::normalize(b - a);
        // A capsule thinner than the solver can hold is widened like any flat outline.
        Vector2 across = Vector2(-along.y, along.x) * std::max(piece.radius, ConvexPiece::MIN_THICKNESS * 0.5f);
        b2Vec2 corners[4] = {local(a - across), local(b - across), local(b + across), local(a + across)};
        b2PolygonShape box;
        box.Set(corners, 4);
        polygons.push_back(box);
        // The circles round off the ends; the box alone stops flat at a and b.
        if (piece.radius > 0.0f)
        {
            addCircle(a);
            addCircle(b);
        }
        return;
    }
    // The radius is not used here; polygons from ConvexPiece::FromPoints have none.
    b2Vec2 corners[ConvexPiece::MAX_VERTICES];
    for (int i = 0; i < piece.count; ++i)
        corners[i] = local(piece.vertices[static_cast<size_t>(i)]);
    b2PolygonShape polygon;
    polygon.Set(corners, piece.count);
    polygons.push_back(polygon);
}
} // namespace platform
