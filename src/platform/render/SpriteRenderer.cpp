/*
 * Draws a node's sprite as a quad in the world, tinted by its colour and material. Draw takes the
 * corners through the node's transform and then the view, so rotation, scale and mirroring are
 * already in the pixel points. Without a sprite name the quad is filled with plain colour;
 * otherwise the image cache supplies a texture.
 */
#include "SpriteRenderer.h"

#include "ImageCache.h"
#include "Painter.h"
#include "RenderSystem.h"
#include "ViewTransform.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform
{
Color SpriteRenderer::DrawColor() const
{
    const Material* material = DrawMaterial();
    const Color main = material ? material->m_color : Color::White();
    return {m_color.r * main.r, m_color.g * main.g, m_color.b * main.b, m_color.a * main.a};
}

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const
{
    const Vector2 half = m_size * 0.5f;
    const Node& node = GetNode();
    // Counter-clockwise from the bottom left in node space; Draw's side lengths and texture
    // coordinates rely on this order.
    return {node.TransformPoint({-half.x, -half.y, 0.0f}), node.TransformPoint({half.x, -half.y, 0.0f}),
            node.TransformPoint({half.x, half.y, 0.0f}), node.TransformPoint({-half.x, half.y, 0.0f})};
}

Vector3 SpriteRenderer::DrawPosition() const
{
    return GetNode().Position();
}

void SpriteRenderer::Draw(DrawContext& context)
{
    const Color color = DrawColor();
    if (color.a <= 0.0f)
        return;
    std::array<Vector2, 4> points;
    const auto corners = WorldCorners();
    for (size_t i = 0; i < corners.size(); ++i)
        points[i] = context.view.ToPixels(corners[i]);
    if (m_sprite.empty())
    {
        context.painter.FillConvex(points, color);
        return;
    }
    // The longer of the bottom and left sides in pixels tells the cache how large the image will
    // appear.
    const float drawnPixels = std::max(glm::length(points[1] - points[0]), glm::length(points[3] - points[0]));
    const ImageCache::Image* image = RenderSystem::Get().Images().Get(context.painter.Sdl(), m_sprite, drawnPixels);
    // Texture v runs down the image, from its top.
    const float u0 = m_flipX ? 1.0f : 0.0f;
    const float u1 = 1.0f - u0;
    // The first corner is at the bottom, so an unflipped sprite starts with v at 1, the image's
    // last row; flipping swaps the two ends.
    const float v0 = m_flipY ? 0.0f : 1.0f;
    const float v1 = 1.0f - v0;
    const std::array<Vector2, 4> uvs{Vector2(u0, v0), Vector2(u1, v0), Vector2(u1, v1), Vector2(u0, v1)};
    context.painter.TexturedFan(image ? image->texture : nullptr, points, uvs, color);
}

PLATFORM_COMPONENT(SpriteRenderer, inherits<Renderer>(), FIELD(m_sprite), FIELD(m_color), FIELD(m_size), FIELD(m_flipX),
                   FIELD(m_flipY));
} // namespace platform
