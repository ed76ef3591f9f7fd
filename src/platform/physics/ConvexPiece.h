#pragma once

#include "platform/math/Math.h"

#include <array>
#include <vector>

namespace platform
{
// One convex part of a collider's outline in the x–y plane: a point (circle), a segment (capsule) or a polygon,
// grown by a radius. Colliders describe themselves as a list of these.
struct ConvexPiece
{
    static constexpr int MAX_VERTICES = 8;
    // Thinner outlines are widened to this, so that the solver still sees a solid.
    static constexpr float MIN_THICKNESS = 0.01f;

    std::array<Vector2, MAX_VERTICES> vertices{};
    int count = 0;
    float radius = 0.0f;

    static ConvexPiece Circle(const Vector2& center, float radius);
    static ConvexPiece Capsule(const Vector2& a, const Vector2& b, float radius);
    // The hull of the points, reduced to at most MAX_VERTICES corners and widened when flat.
    // False when every point falls on one spot.
    static bool FromPoints(const std::vector<Vector2>& points, ConvexPiece& out);

    // When the two overlap: the shortest move of this piece out of the other (unit direction, distance).
    bool Penetration(const ConvexPiece& other, Vector2& direction, float& distance) const;
    Vector2 Min() const;
    Vector2 Max() const;
};
} // namespace platform
