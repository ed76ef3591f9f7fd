/*
 * Carries pose changes between a node and its Box2D body, and tells which of them has moved.
 * Follow and Rebase push the node's pose into the body, WriteBack pulls the body's pose into the
 * node, and all three finish with Record, which sets the baseline for the next Compare and
 * BodyMoved. Every method but Compare needs the body pointer set.
 */
#include "BodyPose.h"

#include "platform/scene/Node.h"

#include <box2d/box2d.h>

#include <cmath>

namespace platform
{
namespace
{
constexpr float OUT_OF_PLANE_TOLERANCE = 1e-6f;

// The turn about z that takes `from` to `to`, when that is all that changed.
bool PlanarTurn(const Quaternion& from, const Quaternion& to, float& radians)
{
    Quaternion delta = to * glm::inverse(from);
    // A pure turn about world z leaves x and y of the delta at zero, apart from rounding.
    if (std::abs(delta.x) > OUT_OF_PLANE_TOLERANCE || std::abs(delta.y) > OUT_OF_PLANE_TOLERANCE)
        return false;
    // For a quarter turn z and w are both about 0.707, so atan2 gives pi/4, doubled to pi/2.
    radians = 2.0f * std::atan2(delta.z, delta.w);
    return true;
}

void WakeTouching(b2Body* body)
{
    // Neighbours that were resting on the body would otherwise sleep on after their support has
    // gone.
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
}
} // namespace

BodyPose::Change BodyPose::Compare(const Node& node) const
{
    Vector3 p = node.Position();
    Quaternion q = node.Rotation();
    Vector3 s = node.LossyScale();
    // Scale is tested first because a change of scale calls for a rebuild even if the node also
    // moved.
    if (s != scale)
        return Change::RESHAPED;
    if (q != rotation)
    {
        float turn = 0.0f;
        return PlanarTurn(rotation, q, turn) ? Change::MOVED : Change::RESHAPED;
    }
    return p != position ? Change::MOVED : Change::NONE;
}

void BodyPose::Record(const Node& node)
{
    position = node.Position();
    rotation = node.Rotation();
    scale = node.LossyScale();
    const b2Vec2& p = body->GetPosition();
    bodyPosition = Vector2(p.x, p.y);
    bodyAngle = body->GetAngle();
}

bool BodyPose::BodyMoved() const
{
    const b2Vec2& p = body->GetPosition();
    return p.x != bodyPosition.x || p.y != bodyPosition.y || body->GetAngle() != bodyAngle;
}

void BodyPose::Follow(const Node& node)
{
    Quaternion q = node.Rotation();
    float turn = 0.0f;
    // Measured from the last recorded rotation, so it must come before Record overwrites that.
    PlanarTurn(rotation, q, turn);
    float angle = body->GetAngle() + turn;
    Vector3 p = node.Position();
    body->SetTransform(b2Vec2(p.x, p.y), angle);
    // The reference rotation and angle change together; WriteBack measures its turn from this
    // pair.
    referenceRotation = q;
    referenceAngle = angle;
    // A sleeping body moved by code must not hang where it was put.
    body->SetAwake(true);
    WakeTouching(body);
    Record(node);
}

void BodyPose::Rebase(const Node& node)
{
    Vector3 p = node.Position();
    body->SetTransform(b2Vec2(p.x, p.y), 0.0f);
    referenceRotation = node.Rotation();
    referenceAngle = 0.0f;
    body->SetAwake(true);
    WakeTouching(body);
    Record(node);
}

void BodyPose::WriteBack(Node& node)
{
    const b2Vec2& p = body->GetPosition();
    // With a body angle of 0.5 and a reference of 0.2, the node gets its reference rotation turned
    // by 0.3. Multiplying from the left turns it about world z and keeps any tilt.
    Quaternion turn = glm::angleAxis(body->GetAngle() - referenceAngle, Vector3(0.0f, 0.0f, 1.0f));
    node.SetPositionAndRotation(Vector3(p.x, p.y, position.z), glm::normalize(turn * referenceRotation));
    // Reads the pose back from the node, so that this write is not later taken for a move made by
    // code.
    Record(node);
}
} // namespace platform
