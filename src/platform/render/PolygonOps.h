#pragma once

#include "platform/math/Math.h"

#include <span>
#include <vector>

namespace platform
{
// Small operations on convex outlines (lists of 2D points) used to build layered looks.
struct PolygonOps
{
    static Vector2 Centroid(std::span<const Vector2> points);
    // Minimum and maximum corners of the bounding box.
    static void Bounds(std::span<const Vector2> points, Vector2& min, Vector2& max);
    // Keeps the part with y <= cut (screen space: the upper part) or y >= cut.
    static void ClipY(std::span<const Vector2> points, float cut, bool keepAbove, std::vector<Vector2>& out);
    // Moves every edge of a convex outline outwards by `distance` (inwards when negative).
    static void Offset(std::span<const Vector2> points, float distance, std::vector<Vector2>& out);
    static void Translate(std::vector<Vector2>& points, Vector2 delta);
    // Scales about a pivot.
    static void Scale(std::vector<Vector2>& points, Vector2 pivot, float factor);
};
} // namespace platform
