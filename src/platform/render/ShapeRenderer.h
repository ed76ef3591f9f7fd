#pragma once

#include "ShapeParams.h"

#include "platform/animation/ColorTarget.h"
#include "platform/scene/Component.h"

namespace platform
{
// Draws a shape in its node's space with an outline, shading and a soft shadow, in one of the registered shape
// styles, in the world layer of its style. Colour clips drive the main fill.
class ShapeRenderer final : public Component, public Drawable, public ColorTarget, public ShapeParams
{
  public:
    int m_sortingOrder = 0;
    float m_opacity = 1.0f; // the whole drawing fades with it; 0 hides it

    // Shows the style's moving part (a lit fuse's sparks) from now on, or stops it.
    void SetLive(bool live)
    {
        m_live = live;
    }
    // The parameters drawn this frame: these, with the outline of the node's collider for COLLIDER shapes.
    ShapeParams Resolved() const;

    bool IsDrawn() const override
    {
        return IsActiveAndEnabled() && m_opacity > 0.0f;
    }
    // The style's layer (RenderOrder) plus the sorting order.
    int DrawOrder() const override;
    Vector3 DrawPosition() const override;
    void Draw(DrawContext& context) override;
    uint64_t LookKey(const ViewTransform& view) const override;
    void DrawLive(DrawContext& context) override; // the style's moving part, while m_live

    Color GetColor() const override
    {
        return FillColor();
    }
    void SetColor(const Color& color) override
    {
        m_color = color;
    }
};
} // namespace platform
