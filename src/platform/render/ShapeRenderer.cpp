#include "ShapeRenderer.h"

#include "ShapeStyles.h"
#include "platform/scene/Node.h"

namespace platform
{
Color ShapeRenderer::FillColor() const
{
    return colors::OrDefault(m_color, ShapeStyles::For(static_cast<int>(m_style)).fill);
}

Color ShapeRenderer::OutlineColor() const
{
    if (!colors::IsAuto(m_outlineColor))
        return m_outlineColor;
    // A plain shape with its own colour gets a matching dark edge.
    if (m_style == ShapeStyle::PLAIN && !colors::IsAuto(m_color))
        return colors::WithAlpha(colors::Shade(m_color, -0.6f), m_color.a);
    return ShapeStyles::For(static_cast<int>(m_style)).outline;
}

Color ShapeRenderer::AccentColor() const
{
    return colors::OrDefault(m_accentColor, ShapeStyles::For(static_cast<int>(m_style)).accent);
}

float ShapeRenderer::OutlineWidth() const
{
    return m_outlineWidth >= 0.0f ? m_outlineWidth : ShapeStyles::For(static_cast<int>(m_style)).outlineWidth;
}

float ShapeRenderer::CornerRadius() const
{
    return m_cornerRadius >= 0.0f ? m_cornerRadius : ShapeStyles::For(static_cast<int>(m_style)).cornerRadius;
}

Vector3 ShapeRenderer::DrawPosition() const { return GetNode().Position(); }

void ShapeRenderer::Draw(DrawContext& context)
{
    ShapeDrawing drawing(context, GetNode());
    ShapeStyles::Draw(drawing, *this);
}

uint64_t ShapeRenderer::LookKey(const ViewTransform& view) const
{
    // A lit fuse sparks every frame.
    if (m_style == ShapeStyle::BOMB && m_fuseLit)
        return 0;
    LookHash hash;
    hash.Add(static_cast<int>(m_shape)).Add(static_cast<int>(m_style)).Add(m_size).Add(m_radius).Add(m_offset);
    hash.Add(m_cornerRadius).Add(m_color).Add(m_gradientColor).Add(m_outlineColor).Add(m_outlineWidth);
    hash.Add(m_accentColor).Add(m_shadow).Add(m_seed).Add(static_cast<int>(m_points.size()));
    for (Vector2 p : m_points)
        hash.Add(p);
    ShapeDrawing::AddTransform(hash, GetNode(), view);
    return hash.Value();
}

PLATFORM_COMPONENT(ShapeRenderer, field("m_shape", &ShapeRenderer::m_shape), field("m_style", &ShapeRenderer::m_style),
                   field("m_size", &ShapeRenderer::m_size), field("m_radius", &ShapeRenderer::m_radius),
                   field("m_points", &ShapeRenderer::m_points), field("m_offset", &ShapeRenderer::m_offset),
                   field("m_cornerRadius", &ShapeRenderer::m_cornerRadius), field("m_color", &ShapeRenderer::m_color),
                   field("m_gradientColor", &ShapeRenderer::m_gradientColor),
                   field("m_outlineColor", &ShapeRenderer::m_outlineColor),
                   field("m_outlineWidth", &ShapeRenderer::m_outlineWidth),
                   field("m_accentColor", &ShapeRenderer::m_accentColor), field("m_shadow", &ShapeRenderer::m_shadow),
                   field("m_sortingOrder", &ShapeRenderer::m_sortingOrder), field("m_seed", &ShapeRenderer::m_seed),
                   field("m_fuseLit", &ShapeRenderer::m_fuseLit), method("SetFuseLit", &ShapeRenderer::SetFuseLit));
}  // namespace platform
