#pragma once

#include "Drawable.h"
#include "Renderer.h"

#include "platform/data/AnimationCurve.h"

#include <vector>

namespace platform
{
// A polyline through its positions, coloured by its material and as wide as the width curve says
// (evaluated from 0 at the first position to 1 at the last, times the multiplier).
class LineRenderer final : public Renderer, public Drawable
{
  public:
    std::vector<Vector3> m_positions;
    AnimationCurve m_widthCurve = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float m_widthMultiplier = 0.1f;
    bool m_useWorldSpace = true; // positions are world points; otherwise points in the node's space
    bool m_loop = false;         // joins the last position back to the first

    int PositionCount() const
    {
        return static_cast<int>(m_positions.size());
    }
    // Grows with copies of the origin or drops positions from the end.
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position); // ignored outside the list
    Vector3 GetPosition(int index) const;                 // the origin outside the list
    void SetPositions(const std::vector<Vector3>& positions);
    void SetWidthCurve(const AnimationCurve& curve)
    {
        m_widthCurve = curve;
    }
    // Width at a fraction of the line's length order (0 first position, 1 last), in world units.
    float WidthAt(float fraction) const;
    // The points to draw, in world space.
    std::vector<Vector3> WorldPositions() const;
    // The material's main colour; white without a material.
    Color DrawColor() const;

    bool IsDrawn() const override
    {
        return IsActiveAndEnabled() && PositionCount() >= 2;
    }
    int DrawOrder() const override
    {
        return m_sortingOrder;
    }
    Vector3 DrawPosition() const override;
    void Draw(DrawContext& context) override;

  private:
    std::vector<Vector3> m_world; // reused between frames
};
} // namespace platform
