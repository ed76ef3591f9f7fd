/*
 * Turns a capsule into a flat one in x–y by scaling its sizes, finding the two ends of its middle
 * segment in world space and dropping their z, which goes into the depth range instead.
 */
#include "CapsuleCollider.h"

#include "platform/data/ComponentRegistry.h"

#include <algorithm>

#include <cmath>

namespace platform
{
void CapsuleCollider::AppendPieces(const Matrix4& world, std::vector<ConvexPiece>& pieces, float& zMin,
                                   float& zMax) const
{
    const int axis = std::clamp(m_direction, 0, 2);
    const float axisScale = AxisScale(world, axis);
    // The thickness follows the larger scale of the two other axes; for axis 1 these are 2 and 0.
    const float radius =
        std::abs(m_radius) * std::max(AxisScale(world, (axis + 1) % 3), AxisScale(world, (axis + 2) % 3));
    const float halfHeight = std::abs(m_height) * 0.5f * axisScale;
    // Radius 0.5 and height 2 at unit scale leave 1 - 0.5 = 0.5 on each side of the centre. A
    // height below the diameter leaves 0, which makes a circle.
    const float halfSegment = std::max(0.0f, halfHeight - radius);
    Vector3 c = TransformPoint(world, m_center);
    // An axis scaled to zero has no direction, and dividing by its length would give NaN.
    Vector3 along = axisScale > 0.0f ? Vector3(world[axis]) / axisScale : Vector3(0.0f);
    Vector3 a = c - along * halfSegment;
    Vector3 b = c + along * halfSegment;
    zMin = std::min({zMin, a.z - radius, b.z - radius});
    zMax = std::max({zMax, a.z + radius, b.z + radius});
    if (radius > 0.0f)
        pieces.push_back(ConvexPiece::Capsule(Vector2(a.x, a.y), Vector2(b.x, b.y), radius));
}

void CapsuleCollider::AppendShapeKey(std::vector<float>& key) const
{
    key.insert(key.end(), {m_radius, m_height, static_cast<float>(m_direction)});
}

PLATFORM_COMPONENT(CapsuleCollider, inherits<Collider>(), bounded(FIELD(m_radius), Size()),
                   bounded(FIELD(m_height), Size()), FIELD(m_direction));
} // namespace platform
