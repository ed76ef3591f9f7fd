#pragma once

#include "FigureParams.h"

#include "platform/animation/ColorTarget.h"
#include "platform/scene/Component.h"

#include <string>

namespace platform
{
// Draws one body part of a character in its node's space, so it follows its node wherever the animation or
// the ragdoll puts it. The colour a clip animates is the part's tint, so a burnt or frozen character can darken
// or pale.
class FigureRenderer final : public Component, public Drawable, public ColorTarget, public FigureParams
{
  public:
    int m_sortingOrder = 0;

    void SetExpression(FigureExpression expression)
    {
        m_expression = expression;
    }
    // For designer event lists: "HAPPY", "SCARED"...; an unknown name is logged and ignored.
    void SetExpressionNamed(std::string name);

    bool IsDrawn() const override
    {
        return IsActiveAndEnabled();
    }
    int DrawOrder() const override
    {
        return RenderOrder::FIGURES + m_sortingOrder;
    }
    Vector3 DrawPosition() const override;
    void Draw(DrawContext& context) override;
    uint64_t LookKey(const ViewTransform& view) const override;

    Color GetColor() const override
    {
        return m_tint;
    }
    void SetColor(const Color& color) override
    {
        m_tint = color;
    }
};
} // namespace platform
