/*
 * Draws random world-space points inside a sphere collider or an axis-aligned box, keeping no
 * state between calls.
 */
#include "ColliderExtension.h"

#include "platform/math/Random.h"
#include "platform/physics/SphereCollider.h"

namespace VXGameplay
{
platform::Vector3 ColliderExtension::RandomPointInSphere(const platform::SphereCollider& col)
{
    const platform::Node& node = col.GetNode();
    // Only the x scale counts: a radius of 0.5 on a node scaled by 2 gives points up to 1 unit
    // from the node's position.
    return node.Position() + platform::Random::InsideUnitSphere() * (col.m_radius * node.LocalScale().x);
}

platform::Vector3 ColliderExtension::RandomPointInBounds(const platform::Bounds& bounds)
{
    const platform::Vector3 lo = bounds.Min();
    const platform::Vector3 hi = bounds.Max();
    const float x = platform::Random::Range(lo.x, hi.x);
    const float y = platform::Random::Range(lo.y, hi.y);
    const float z = platform::Random::Range(lo.z, hi.z);
    return {x, y, z};
}
} // namespace VXGameplay
