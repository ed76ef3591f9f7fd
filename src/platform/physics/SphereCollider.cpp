/*
 * Projects a sphere onto the x–y plane as a circle and widens the caller's z range by the sphere's
 * depth.
 */
#include "SphereCollider.h"

#include "platform/data/ComponentRegistry.h"

#include <algorithm>

#include <cmath>

namespace platform
{
void SphereCollider::AppendPieces(const Matrix4& world, std::vector<ConvexPiece>& pieces, float& zMin,
                                  float& zMax) const
{
    float scale = std::max({AxisScale(world, 0), AxisScale(world, 1), AxisScale(world, 2)});
    // A negative radius counts by its size: -0.5 with a largest axis scale of 3 gives 1.5.
    float radius = std::abs(m_radius) * scale;
    Vector3 c = TransformPoint(world, m_center);
    zMin = std::min(zMin, c.z - radius);
    zMax = std::max(zMax, c.z + radius);
    // A zero radius adds no piece.
    if (radius > 0.0f)
        pieces.push_back(ConvexPiece::Circle(Vector2(c.x, c.y), radius));
}

void SphereCollider::AppendShapeKey(std::vector<float>& key) const
{
    key.push_back(m_radius);
}

PLATFORM_COMPONENT(SphereCollider, inherits<Collider>(), bounded(FIELD(m_radius), Size()));
} // namespace platform
