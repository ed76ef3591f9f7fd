#pragma once

#include "platform/math/Math.h"

#include <span>
#include <vector>

namespace platform
{
// Outlines of the basic shapes as point lists in node space, counter-clockwise.
struct ShapeOutline
{
    // A box of `size` centred on `center` with rounded corners (radius clamped to half the short side).
    static void RoundedBox(Vector2 center, Vector2 size, float cornerRadius, int cornerSegments,
                           std::vector<Vector2>& out);
    // As RoundedBox, rounding only the two top corners (doors, arches).
    static void ArchedBox(Vector2 center, Vector2 size, float topRadius, int cornerSegments, std::vector<Vector2>& out);
    static void Circle(Vector2 center, float radius, int segments, std::vector<Vector2>& out);
    // A stadium filling `size`: its straight part runs along the longer side.
    static void Capsule(Vector2 center, Vector2 size, int segments, std::vector<Vector2>& out);
    static void Ellipse(Vector2 center, Vector2 radii, float angleRadians, int segments, std::vector<Vector2>& out);
};
} // namespace platform
