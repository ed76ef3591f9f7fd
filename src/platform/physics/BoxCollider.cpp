/*
 * Projects a box onto the x–y plane by transforming its eight corners, from which one convex piece
 * is made, and widens the caller's depth range by their z.
 */
#include "BoxCollider.h"

#include "platform/data/ComponentRegistry.h"

#include <algorithm>

#include <cmath>

namespace platform
{
void BoxCollider::AppendPieces(const Matrix4& world, std::vector<ConvexPiece>& pieces, float& zMin, float& zMax) const
{
    // A negative size gives the same box as a positive one.
    Vector3 half = glm::abs(m_size) * 0.5f;
    std::vector<Vector2> corners;
    corners.reserve(8);
    for (int i = 0; i < 8; ++i)
    {
        // Bits 0, 1 and 2 of i pick the side on x, y and z: i = 5 is +x, -y, +z.
        Vector3 local =
            m_center + Vector3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        Vector3 p = TransformPoint(world, local);
        corners.emplace_back(p.x, p.y);
        zMin = std::min(zMin, p.z);
        zMax = std::max(zMax, p.z);
    }
    ConvexPiece piece;
    // When no piece can be made the outline stays empty, though the depth range has already been
    // widened.
    if (ConvexPiece::FromPoints(corners, piece))
        pieces.push_back(piece);
}

void BoxCollider::AppendShapeKey(std::vector<float>& key) const
{
    key.insert(key.end(), {m_size.x, m_size.y, m_size.z});
}

// Hand-written data files also say "size", as the engine's data-file examples do.
PLATFORM_COMPONENT(BoxCollider, inherits<Collider>(), bounded(FIELD(m_size), Size()),
                   bounded(field("size", &BoxCollider::m_size), Size()));
} // namespace platform
