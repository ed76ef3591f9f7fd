#pragma once

#include "platform/math/Math.h"

#include <vector>

namespace platform
{
class Collider;
class Node;
class Rigidbody;

// One point where two colliders touch, seen from the side receiving the callback.
struct ContactPoint
{
    Vector3 point{};         // world position
    Vector3 normal{};        // unit, from the other collider towards this one
    float separation = 0.0f; // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives: the other side of a contact between two solid colliders that just began.
// The pointers are valid during the callback only.
struct Collision
{
    Collider* collider = nullptr;   // the other collider
    Node* node = nullptr;           // the other collider's node
    Rigidbody* rigidbody = nullptr; // the other collider's body; nullptr when it is static
    std::vector<ContactPoint> contacts;
    // The other body's velocity minus this body's, in units per second, as they were when the touch began.
    Vector3 relativeVelocity{};

    int ContactCount() const
    {
        return static_cast<int>(contacts.size());
    }
    const ContactPoint& GetContact(int index) const
    {
        return contacts[static_cast<size_t>(index)];
    }
};
} // namespace platform
