#pragma once

#include "platform/math/Math.h"

class b2Body;

namespace platform
{
class Node;

// Ties a Box2D body to its node: remembers where the node was when physics last read or wrote it, so that moves
// made by code can be told apart from the body's own motion.
struct BodyPose
{
    enum class Change
    {
        NONE,
        MOVED,    // translated and/or turned about z: the body can follow as it is
        RESHAPED, // scaled, or turned out of the plane: the outline must be rebuilt
    };

    b2Body* body = nullptr;
    Vector3 position{};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1.0f};
    // The node's rotation when the body's angle was referenceAngle; the body turns the node about z from there.
    Quaternion referenceRotation{1, 0, 0, 0};
    float referenceAngle = 0.0f;
    // The body's pose when the node last matched it.
    Vector2 bodyPosition{0.0f};
    float bodyAngle = 0.0f;

    Change Compare(const Node& node) const;
    void Record(const Node& node);
    // Puts the body where the node is now (after a MOVED change) and wakes whatever touches it.
    void Follow(const Node& node);
    // Restarts the angle from zero at the node's pose (after a RESHAPED change, before the outline is rebuilt).
    void Rebase(const Node& node);
    // Moves the node to the body's pose: x, y and the turn about z; z and the out-of-plane rotation stay.
    void WriteBack(Node& node);
    // True when the body has moved since the node last matched it.
    bool BodyMoved() const;
};
} // namespace platform
