/*
 * Stores a box as centre and full size, and works out its corners on each call.
 */
#pragma once

#include "platform/math/Math.h"

namespace platform
{
// An axis-aligned box in world space.
struct Bounds
{
    Vector3 center{};
    Vector3 size{};

    Vector3 Min() const
    {
        return center - size * 0.5f;
    }
    Vector3 Max() const
    {
        return center + size * 0.5f;
    }
    Vector3 Extents() const
    {
        return size * 0.5f;
    }
    bool Contains(const Vector3& p) const
    {
        Vector3 lo = Min();
        Vector3 hi = Max();
        // Points on the faces count as inside.
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi)
    {
        // Expects lo <= hi on each axis: 1 and 5 give centre 3 and size 4, while swapped corners
        // give a negative size that contains nothing.
        return {(lo + hi) * 0.5f, hi - lo};
    }
};
} // namespace platform
