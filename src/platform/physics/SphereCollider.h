#pragma once

#include "Collider.h"

namespace platform
{
// A sphere of m_radius around m_center; its outline is a circle. The radius grows with the node's largest scale.
class SphereCollider final : public Collider
{
  public:
    float m_radius = 0.5f;

  protected:
    void AppendPieces(const Matrix4& world, std::vector<ConvexPiece>& pieces, float& zMin, float& zMax) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};
} // namespace platform
