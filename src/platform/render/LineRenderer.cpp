#include "LineRenderer.h"

#include "platform/data/ComponentRegistry.h"

#include <algorithm>

namespace platform
{
void LineRenderer::SetPositionCount(int count) { m_positions.resize(static_cast<size_t>(std::max(count, 0))); }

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

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) { m_positions = positions; }

float LineRenderer::WidthAt(float fraction) const
{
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

PLATFORM_COMPONENT(LineRenderer, inherits<Renderer>(), field("m_positions", &LineRenderer::m_positions),
                   field("m_widthCurve", &LineRenderer::m_widthCurve),
                   field("m_widthMultiplier", &LineRenderer::m_widthMultiplier),
                   field("m_useWorldSpace", &LineRenderer::m_useWorldSpace), field("m_loop", &LineRenderer::m_loop));
}  // namespace platform
