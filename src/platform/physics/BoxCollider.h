#pragma once

#include "Collider.h"

namespace platform
{
// A box of m_size around m_center in the node's space; its outline is the box seen along z.
class BoxCollider final : public Collider
{
  public:
    Vector3 m_size{1.0f};

  protected:
    void AppendPieces(const Matrix4& world, std::vector<ConvexPiece>& pieces, float& zMin, float& zMax) const override;
    void AppendShapeKey(std::vector<float>& key) const override;
};
} // namespace platform
