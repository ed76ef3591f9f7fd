#pragma once

#include "platform/math/Math.h"

#include <vector>

namespace platform
{
// Plane polygon helpers for collider outlines. Polygons are lists of points, counter-clockwise unless noted.
class PolygonMath
{
  public:
    using Polygon = std::vector<Vector2>;

    // The enclosed area, positive for counter-clockwise outlines.
    static float SignedArea(const Polygon& polygon);
    // True for a simple convex outline of at least three corners, in either winding.
    static bool IsConvex(const Polygon& polygon);
    // Counter-clockwise hull without repeated (closer than weldDistance) or collinear points.
    static Polygon ConvexHull(const Polygon& points, float weldDistance);
    // Drops the corners that carry the least area until at most maxVertices remain.
    static void Reduce(Polygon& convex, size_t maxVertices);
    // Cuts a convex outline into fans of at most maxVertices corners.
    static std::vector<Polygon> SplitConvex(const Polygon& convex, size_t maxVertices);
    // Cuts a simple outline (either winding) into convex pieces of at most maxVertices corners.
    // Empty when the outline crosses itself or has no area.
    static std::vector<Polygon> Decompose(const Polygon& polygon, size_t maxVertices);
    // Removes repeated and collinear corners; the result keeps the input's winding.
    static Polygon Clean(const Polygon& polygon, float weldDistance);
    static bool IsSimple(const Polygon& polygon);
};
} // namespace platform
