/*
 * Draws a list of points as separate thick segments. Draw brings the points into world space,
 * takes a width from the curve for each segment, and hands pixel coordinates to the painter.
 * Points are stored as given and converted only on reading, so a node that moves carries its
 * local-space line along.
 */
#include "LineRenderer.h"

#include "Painter.h"
#include "ViewTransform.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform
{
void LineRenderer::SetPositionCount(int count)
{
    // A negative count empties the list.
    m_positions.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, const Vector3& position)
{
    if (index >= 0 && index < PositionCount())
        m_positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    if (index >= 0 && index < PositionCount())
        return m_positions[static_cast<size_t>(index)];
    return Vector3(0.0f);
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions)
{
    m_positions = positions;
}

float LineRenderer::WidthAt(float fraction) const
{
    // A curve without keys counts as 1, leaving the multiplier as the width; a negative product
    // becomes 0.
    float curveValue = m_widthCurve.Length() > 0 ? m_widthCurve.Evaluate(math::Clamp01(fraction)) : 1.0f;
    return std::max(0.0f, curveValue * m_widthMultiplier);
}

std::vector<Vector3> LineRenderer::WorldPositions() const
{
    if (m_useWorldSpace)
        return m_positions;
    std::vector<Vector3> world;
    world.reserve(m_positions.size());
    for (const Vector3& p : m_positions)
        world.push_back(GetNode().TransformPoint(p));
    return world;
}

Color LineRenderer::DrawColor() const
{
    const Material* material = DrawMaterial();
    return material ? material->m_color : Color::White();
}

Vector3 LineRenderer::DrawPosition() const
{
    if (m_positions.empty())
        return GetNode().Position();
    return m_useWorldSpace ? m_positions.front() : GetNode().TransformPoint(m_positions.front());
}

void LineRenderer::Draw(DrawContext& context)
{
    const Color color = DrawColor();
    const int count = PositionCount();
    if (color.a <= 0.0f || count < 2)
        return;
    // Resizing the member keeps its capacity, so a line of steady length allocates nothing here
    // after its first draw.
    m_world.resize(m_positions.size());
    for (size_t i = 0; i < m_positions.size(); ++i)
        m_world[i] = m_useWorldSpace ? m_positions[i] : GetNode().TransformPoint(m_positions[i]);
    // Each segment takes the width at its middle; round caps join neighbours without gaps.
    const int segments = m_loop ? count : count - 1;
    for (int i = 0; i < segments; ++i)
    {
        const Vector3& from = m_world[static_cast<size_t>(i)];
        // The modulo matters for a loop, whose last segment runs back to point 0.
        const Vector3& to = m_world[static_cast<size_t>((i + 1) % count)];
        // Three points in an open line make two segments, sampled at 0.25 and 0.75.
        const float fraction = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        // The scale comes from the depth of the segment's first point, so a segment keeps one
        // width along its whole length.
        const float widthPixels = WidthAt(fraction) * context.view.PixelsPerUnit(context.view.Depth(from));
        if (widthPixels <= 0.0f)
            continue;
        context.painter.Line(context.view.ToPixels(from), context.view.ToPixels(to), widthPixels, color, true);
    }
}

PLATFORM_COMPONENT(LineRenderer, inherits<Renderer>(), FIELD(m_positions), FIELD(m_widthCurve),
                   FIELD(m_widthMultiplier), FIELD(m_useWorldSpace), FIELD(m_loop));
} // namespace platform
