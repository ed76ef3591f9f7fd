#pragma once

#include "platform/math/Math.h"
#include "platform/physics/Bounds.h"

namespace platform
{
class SphereCollider;
}

namespace VXGameplay
{
struct ColliderExtension
{
    // A uniformly random point inside the sphere: its node's position plus a point of the unit ball scaled by the
    // radius times the node's local x scale.
    static platform::Vector3 RandomPointInSphere(const platform::SphereCollider& col);
    // Each coordinate drawn uniformly between the box's minimum and maximum on that axis, both included.
    static platform::Vector3 RandomPointInBounds(const platform::Bounds& bounds);
};
} // namespace VXGameplay
