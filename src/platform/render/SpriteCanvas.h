#pragma once

#include "Painter.h"

#include "platform/math/Math.h"

#include <initializer_list>

namespace platform
{
// What a built-in sprite paints on: icons are designed on a 100 x 100 grid, and `u` turns grid units into pixels,
// so one drawing serves every size it is asked for.
struct SpriteCanvas
{
    // The side of the design grid, in grid units.
    static constexpr float GRID = 100.0f;

    Painter& p;
    float u;

    Vector2 At(float x, float y) const
    {
        return {x * u, y * u};
    }
    float L(float v) const
    {
        return v * u;
    }

    void Box(float cx, float cy, float w, float h, float radius, const Color& c);
    void Line(float x0, float y0, float x1, float y1, float width, const Color& c);
    // A round-capped arc from `fromDeg` to `toDeg` (degrees, y down).
    void Arc(float cx, float cy, float r, float fromDeg, float toDeg, float width, const Color& c);
    void Poly(std::initializer_list<Vector2> grid, const Color& c);
    // A five-pointed star, one point up.
    void Star(float cx, float cy, float outer, float inner, const Color& color);
};
} // namespace platform
