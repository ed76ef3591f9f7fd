#pragma once

#include "Collider.h"

namespace platform
{
// A capsule around m_center: m_height long end to end along the node's axis m_direction (0 = x, 1 = y, 2 = z),
// m_radius thick. Its outline is the capsule seen along z.
class CapsuleCollider final : public Collider
{
  public:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;

  protected:
    void AppendPieces(const Matrix4& world, std::vector<ConvexPiece>& pieces, float& zMin, float& zMax) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};
} // namespace platform
