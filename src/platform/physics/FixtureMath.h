#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

namespace platform
{
class Collider;
struct ConvexPiece;

// Geometry on Box2D fixtures, exact to the outlines (Box2D's thin polygon skin is left out).
class FixtureMath
{
  public:
    // The radius a shape is grown by in the outline (a circle's radius; zero for polygons).
    static float OutlineRadius(const b2Shape& shape);
    // Distance between the outlines; zero or less when they touch or overlap.
    static float Separation(const b2Fixture& a, int childA, const b2Shape& shapeB, const b2Transform& xfB);
    static float Separation(const b2Fixture& a, int childA, const b2Fixture& b, int childB);
    // Appends every fixture whose box overlaps `box` to `found`, in the broad phase's order.
    static void FixturesIn(b2World& world, const b2AABB& box, std::vector<b2Fixture*>& found);
    // True when the point lies inside or on any fixture of the collider.
    static bool Contains(const Collider& collider, const b2Vec2& point);
    // Box2D shapes for one piece, in the body frame xf (a capsule becomes a box and two circles).
    static void AppendShapes(const ConvexPiece& piece, const b2Transform& xf, std::vector<b2PolygonShape>& polygons,
                             std::vector<b2CircleShape>& circles);
};
} // namespace platform
