/*
 * Turns a physics collider into the flat outline that drawing uses, by trying each supported
 * collider type in turn and copying its centre and dimensions into the shape parameters. The node
 * version hands the node's enabled colliders to the collider version one by one until one
 * succeeds.
 */
#include "ColliderShape.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Node.h"

#include <cmath>

namespace platform
{
bool ColliderShape::Describe(const Collider& collider, ShapeParams& params)
{
    Vector2 centre(collider.m_center.x, collider.m_center.y);
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider))
    {
        params.m_shape = ShapeKind::BOX;
        params.m_size = {std::fabs(box->m_size.x), std::fabs(box->m_size.y)};
        params.m_offset = centre;
        return true;
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
    {
        params.m_shape = ShapeKind::CIRCLE;
        params.m_radius = std::fabs(sphere->m_radius);
        params.m_offset = centre;
        return true;
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider))
    {
        float r = std::fabs(capsule->m_radius);
        // The full length includes both round ends, so it can't be less than the diameter: radius
        // 0.5 with height 0.6 gives 1.0.
        float length = std::max(std::fabs(capsule->m_height), 2.0f * r);
        params.m_offset = centre;
        // Seen along z, a capsule lying along z is a circle.
        if (capsule->m_direction == 2)
        {
            params.m_shape = ShapeKind::CIRCLE;
            params.m_radius = r;
            return true;
        }
        params.m_shape = ShapeKind::CAPSULE;
        // Direction 0 lies along x; with 2 handled above, other values stand upright along y.
        params.m_size = capsule->m_direction == 0 ? Vector2(length, 2.0f * r) : Vector2(2.0f * r, length);
        return true;
    }
    if (const auto* polygon = dynamic_cast<const PolygonCollider*>(&collider))
    {
        // Tested before params is written, so a refusal leaves the caller's values as they were.
        if (!polygon->IsConvex() || polygon->m_points.size() < 3)
            return false;
        params.m_shape = ShapeKind::POLYGON;
        params.m_points = polygon->m_points;
        params.m_offset = centre;
        return true;
    }
    return false;
}

bool ColliderShape::Describe(const Node& node, ShapeParams& params)
{
    for (Collider* collider : node.GetComponents<Collider>())
        if (collider->IsEnabled() && Describe(*collider, params))
            return true;
    return false;
}
} // namespace platform
