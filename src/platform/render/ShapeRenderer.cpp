/*
 * Puts a shape component on screen by handing its parameters to the drawing of its style. Draw
 * paints the still look, DrawLive the moving part, and LookKey hashes the parameters, opacity and
 * transform. All three go through Resolved, so a collider-shaped node is drawn and hashed from the
 * same outline.
 */
#include "ShapeRenderer.h"

#include "ColliderShape.h"
#include "ShapeStyles.h"

#include "platform/scene/Node.h"

#include <algorithm>

namespace platform
{
ShapeParams ShapeRenderer::Resolved() const
{
    ShapeParams params = *this;
    // Only the copy is filled in: m_shape stays COLLIDER and the collider is read afresh on the
    // next call.
    if (m_shape == ShapeKind::COLLIDER)
        ColliderShape::Describe(GetNode(), params);
    return params;
}

int ShapeRenderer::DrawOrder() const
{
    return ShapeStyles::LayerOf(m_style) + m_sortingOrder;
}

Vector3 ShapeRenderer::DrawPosition() const
{
    return GetNode().Position();
}

void ShapeRenderer::Draw(DrawContext& context)
{
    // The transform leaves the node's scale out because Scaled puts it into the sizes; with both
    // it would count twice.
    ShapeDrawing drawing(context, ShapeDrawing::WithoutScale(GetNode()));
    Vector3 scale = GetNode().LossyScale();
    const float opacity = context.painter.Opacity();
    // Multiplies into the opacity already set (0.5 on 0.8 gives 0.4); the old value must go back
    // afterwards for whatever is painted next.
    context.painter.SetOpacity(opacity * std::clamp(m_opacity, 0.0f, 1.0f));
    ShapeStyles::Draw(drawing, Resolved().Scaled({scale.x, scale.y}));
    context.painter.SetOpacity(opacity);
}

void ShapeRenderer::DrawLive(DrawContext& context)
{
    if (!ShapeStyles::HasLive(*this))
        return;
    ShapeDrawing drawing(context, ShapeDrawing::WithoutScale(GetNode()));
    Vector3 scale = GetNode().LossyScale();
    ShapeStyles::DrawLive(drawing, Resolved().Scaled({scale.x, scale.y}));
}

uint64_t ShapeRenderer::LookKey(const ViewTransform& view) const
{
    LookHash hash;
    Resolved().AddTo(hash);
    hash.Add(m_opacity);
    ShapeDrawing::AddTransform(hash, GetNode(), view);
    return hash.Value();
}

PLATFORM_COMPONENT(ShapeRenderer, FIELD(m_shape), FIELD(m_style), FIELD(m_size), FIELD(m_radius), FIELD(m_points),
                   FIELD(m_offset), FIELD(m_cornerRadius), FIELD(m_color), FIELD(m_gradientColor),
                   FIELD(m_outlineColor), FIELD(m_outlineWidth), FIELD(m_accentColor), FIELD(m_shadow),
                   FIELD(m_sortingOrder), FIELD(m_opacity), FIELD(m_seed), FIELD(m_live),
                   method("SetLive", &ShapeRenderer::SetLive));
} // namespace platform
