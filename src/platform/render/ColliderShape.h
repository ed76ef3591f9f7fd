#pragma once

#include "ShapeParams.h"

namespace platform
{
class Collider;
class Node;

// The outline of a collider as shape parameters in its node's space, so that drawing and physics agree.
struct ColliderShape
{
    // From a box, sphere, capsule or convex polygon collider; false (params untouched) for a concave mesh.
    static bool Describe(const Collider& collider, ShapeParams& params);
    // From the first enabled collider on the node; false when it has none that can be described.
    static bool Describe(const Node& node, ShapeParams& params);
};
} // namespace platform
