#pragma once

#include "Renderer.h"

#include <string>

namespace platform
{
// A sprite drawn at its node, tinted by its own colour (independent of the material's colour).
class SpriteRenderer final : public Renderer
{
public:
    std::string m_sprite;  // image resource path; none draws a plain quad
    Color m_color = Color::White();
    Vector2 m_size{1.0f, 1.0f};  // world units
    bool m_flipX = false;
    bool m_flipY = false;
};
}  // namespace platform
