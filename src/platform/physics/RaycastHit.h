#pragma once

#include "platform/math/Math.h"

namespace platform
{
class Collider;
class Node;
class Rigidbody;

// The first collider a ray met. The pointers stay valid until that collider is destroyed.
struct RaycastHit
{
    Collider* collider = nullptr;
    Node* node = nullptr;           // the collider's node
    Rigidbody* rigidbody = nullptr; // the collider's body; nullptr when it is static
    Vector3 point{};                // world position where the ray entered the collider
    Vector3 normal{};               // unit surface normal at that point
    float distance = 0.0f;          // from the ray's origin, world units
};
} // namespace platform
