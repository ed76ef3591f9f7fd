#include "ShapeRenderer.h"

#include "ColliderShape.h"
#include "ShapeStyles.h"

#include "platform/scene/Node.h"

namespace platform
{
ShapeParams ShapeRenderer::Resolved() const
{
    ShapeParams params = *this;
    if (m_shape == ShapeKind::COLLIDER)
        ColliderShape::Describe(GetNode(), params);
    return params;
}

int ShapeRenderer::DrawOrder() const
{
    return ShapeStyles::LayerOf(static_cast<int>(m_style)) + m_sortingOrder;
}

Vector3 ShapeRenderer::DrawPosition() const
{
    return GetNode().Position();
}

void ShapeRenderer::Draw(DrawContext& context)
{
    ShapeDrawing drawing(context, ShapeDrawing::WithoutScale(GetNode()));
    Vector3 scale = GetNode().LossyScale();
    ShapeStyles::Draw(drawing, Resolved().Scaled({scale.x, scale.y}));
}

uint64_t ShapeRenderer::LookKey(const ViewTransform& view) const
{
    // A lit fuse sparks every frame.
    if (m_style == ShapeStyle::BOMB && m_fuseLit)
        return 0;
    LookHash hash;
    Resolved().AddTo(hash);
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
} // namespace platform
