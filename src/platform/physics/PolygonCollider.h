#pragma once

#include "Collider.h"

namespace platform
{
// A flat outline of m_points (node space x–y, offset by m_center) extruded m_depth along z. It must be convex unless
// m_isMesh is set; a mesh outline may be concave and is cut into convex pieces for the solver.
class PolygonCollider final : public Collider
{
  public:
    std::vector<Vector2> m_points;
    float m_depth = 1.0f;
    bool m_isMesh = false;

    bool IsMesh() const
    {
        return m_isMesh;
    }
    bool IsConvex() const override;

    // Why the outline cannot be used as it stands ("" when it can).
    std::string OutlineProblem() const;

  protected:
    void AppendPieces(const Matrix4& world, std::vector<ConvexPiece>& pieces, float& zMin, float& zMax) const override;
    void AppendShapeKey(std::vector<float>& key) const override;

  private:
    mutable bool m_problemReported = false;
};
} // namespace platform
