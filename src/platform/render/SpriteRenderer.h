#pragma once

#include "Drawable.h"
#include "Renderer.h"

#include <array>
#include <string>

namespace platform
{
// A sprite drawn at its node, tinted by its own colour and by its material's main colour (so the tint and a
// material fade combine).
class SpriteRenderer final : public Renderer, public Drawable
{
  public:
    std::string m_sprite; // image resource path; none draws a plain quad
    Color m_color = Color::White();
    Vector2 m_size{1.0f, 1.0f}; // world units
    bool m_flipX = false;
    bool m_flipY = false;

    // The colour drawn with: the tint times the material's main colour.
    Color DrawColor() const;
    // Corners in world space, counter-clockwise from the bottom left.
    std::array<Vector3, 4> WorldCorners() const;

    bool IsDrawn() const override
    {
        return IsActiveAndEnabled();
    }
    int DrawOrder() const override
    {
        return m_sortingOrder;
    }
    Vector3 DrawPosition() const override;
    void Draw(DrawContext& context) override;
};
} // namespace platform
