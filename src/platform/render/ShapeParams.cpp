/*
 * Works out the values a shape is really drawn with from fields that may be left unset. A set
 * field wins; otherwise the getter reads the palette of the shape's style at that moment and
 * stores nothing back. Scaled and AddTo work on the raw fields, so unset ones stay unset.
 */
#include "ShapeParams.h"

#include "ShapeStyles.h"

#include <algorithm>

#include <cmath>
#include <optional>
#include <string>

namespace platform
{
Color ShapeParams::FillColor() const
{
    return colors::OrDefault(m_color, ShapeStyles::Of(m_style).palette.fill);
}

Color ShapeParams::OutlineColor() const
{
    if (!colors::IsAuto(m_outlineColor))
        return m_outlineColor;
    // A plain shape with its own colour gets a matching dark edge.
    if (m_style == ShapeStyle::PLAIN && !colors::IsAuto(m_color))
        return colors::WithAlpha(colors::Shade(m_color, -0.6f), m_color.a);
    return ShapeStyles::Of(m_style).palette.outline;
}

Color ShapeParams::AccentColor() const
{
    return colors::OrDefault(m_accentColor, ShapeStyles::Of(m_style).palette.accent);
}

float ShapeParams::OutlineWidth() const
{
    if (m_outlineWidth >= 0.0f)
        return m_outlineWidth;
    // The style's edge, but never more than a sliver of a small shape (pebbles, thin bars), or it would swallow it.
    float half =
        m_shape == ShapeKind::CIRCLE ? std::fabs(m_radius) : std::min(std::fabs(m_size.x), std::fabs(m_size.y)) * 0.5f;
    // m_size says nothing about a polygon's extent, so a huge half lifts the limit and the style's
    // width stands.
    if (m_shape == ShapeKind::POLYGON && !m_points.empty())
        half = 1e9f;
    // A WALL box with a short side of 0.2 has a half of 0.1, so its edge is 0.018 rather than the
    // palette's 0.035.
    return std::min(ShapeStyles::Of(m_style).palette.outlineWidth, half * 0.18f);
}

float ShapeParams::CornerRadius() const
{
    return m_cornerRadius >= 0.0f ? m_cornerRadius : ShapeStyles::Of(m_style).palette.cornerRadius;
}

ShapeParams ShapeParams::Scaled(Vector2 scale) const
{
    ShapeParams out = *this;
    Vector2 k = glm::abs(scale);
    // Outline width and corner radius are left alone, so edges keep their thickness on a stretched
    // node.
    out.m_size *= k;
    out.m_offset *= k;
    out.m_radius *= std::max(k.x, k.y);
    for (Vector2& p : out.m_points)
        p *= k;
    return out;
}

void ShapeParams::AddTo(LookHash& hash) const
{
    hash.Add(static_cast<int>(m_shape)).Add(m_style.id).Add(m_size).Add(m_radius).Add(m_offset);
    hash.Add(m_cornerRadius).Add(m_color).Add(m_gradientColor).Add(m_outlineColor).Add(m_outlineWidth);
    hash.Add(m_accentColor).Add(m_shadow).Add(m_seed).Add(m_live).Add(static_cast<int>(m_points.size()));
    for (Vector2 p : m_points)
        hash.Add(p);
}
} // namespace platform
