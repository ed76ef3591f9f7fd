#pragma once

#include "platform/math/Math.h"

namespace platform
{
// An axis-aligned rectangle; (x, y) is its lower-left corner, y grows upwards.
struct UIRect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static UIRect MinMax(Vector2 min, Vector2 max)
    {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    Vector2 Min() const
    {
        return {x, y};
    }
    Vector2 Max() const
    {
        return {x + width, y + height};
    }
    Vector2 Center() const
    {
        return {x + width * 0.5f, y + height * 0.5f};
    }
    Vector2 Size() const
    {
        return {width, height};
    }
    // A point on the edge counts as inside.
    bool Contains(Vector2 p) const
    {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const UIRect&) const = default;
};
} // namespace platform
