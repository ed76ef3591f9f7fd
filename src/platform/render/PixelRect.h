#pragma once

#include "platform/math/Math.h"

namespace platform
{
// A rectangle in target pixels with the origin at the top left and y growing downwards.
struct PixelRect
{
    float x = 0, y = 0, w = 0, h = 0;

    float Right() const
    {
        return x + w;
    }
    float Bottom() const
    {
        return y + h;
    }
    bool Contains(Vector2 p) const
    {
        return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
    bool operator==(const PixelRect&) const = default;
};
} // namespace platform
