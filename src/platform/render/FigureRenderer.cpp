#include "FigureRenderer.h"

#include "FigureStyles.h"
#include "ShapeDrawing.h"
#include "platform/app/Log.h"
#include "platform/scene/Node.h"

namespace platform
{
namespace
{
Color Tinted(const Color& c, const Color& tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }
}  // namespace

void FigureRenderer::SetExpressionNamed(std::string name)
{
    static const std::pair<const char*, FigureExpression> NAMES[] = {{"NORMAL", FigureExpression::NORMAL},
                                                                     {"HAPPY", FigureExpression::HAPPY},
                                                                     {"SCARED", FigureExpression::SCARED},
                                                                     {"ANGRY", FigureExpression::ANGRY},
                                                                     {"DEAD", FigureExpression::DEAD}};
    for (const auto& [text, value] : NAMES)
        if (name == text)
        {
            m_expression = value;
            return;
        }
    Log::Error("FigureRenderer on \"" + GetNode().Path() + "\": no expression named \"" + name + "\"");
}

Color FigureRenderer::SkinColor() const
{
    return Tinted(colors::OrDefault(m_skinColor, FigureStyles::For(m_look).skin), m_tint);
}
Color FigureRenderer::MainColor() const
{
    return Tinted(colors::OrDefault(m_mainColor, FigureStyles::For(m_look).main), m_tint);
}
Color FigureRenderer::SecondaryColor() const
{
    return Tinted(colors::OrDefault(m_secondaryColor, FigureStyles::For(m_look).secondary), m_tint);
}
Color FigureRenderer::HairColor() const
{
    return Tinted(colors::OrDefault(m_hairColor, FigureStyles::For(m_look).hair), m_tint);
}
Color FigureRenderer::OutlineColor() const
{
    return Tinted(colors::OrDefault(m_outlineColor, FigureStyles::For(m_look).outline), {1, 1, 1, m_tint.a});
}

Vector3 FigureRenderer::DrawPosition() const { return GetNode().Position(); }

void FigureRenderer::Draw(DrawContext& context)
{
    ShapeDrawing drawing(context, GetNode());
    FigureStyles::Draw(drawing, *this);
}

uint64_t FigureRenderer::LookKey(const ViewTransform& view) const
{
    LookHash hash;
    hash.Add(static_cast<int>(m_part)).Add(static_cast<int>(m_look)).Add(static_cast<int>(m_expression));
    hash.Add(m_length).Add(m_width).Add(m_offset).Add(m_facingRight).Add(m_skinColor).Add(m_mainColor);
    hash.Add(m_secondaryColor).Add(m_hairColor).Add(m_outlineColor).Add(m_tint);
    ShapeDrawing::AddTransform(hash, GetNode(), view);
    return hash.Value();
}

PLATFORM_COMPONENT(FigureRenderer, field("m_part", &FigureRenderer::m_part), field("m_look", &FigureRenderer::m_look),
                   field("m_expression", &FigureRenderer::m_expression), field("m_length", &FigureRenderer::m_length),
                   field("m_width", &FigureRenderer::m_width), field("m_offset", &FigureRenderer::m_offset),
                   field("m_facingRight", &FigureRenderer::m_facingRight),
                   field("m_skinColor", &FigureRenderer::m_skinColor), field("m_mainColor", &FigureRenderer::m_mainColor),
                   field("m_secondaryColor", &FigureRenderer::m_secondaryColor),
                   field("m_hairColor", &FigureRenderer::m_hairColor),
                   field("m_outlineColor", &FigureRenderer::m_outlineColor), field("m_tint", &FigureRenderer::m_tint),
                   field("m_sortingOrder", &FigureRenderer::m_sortingOrder),
                   method("SetExpression", &FigureRenderer::SetExpressionNamed));
}  // namespace platform
