#include "FigureRenderer.h"

#include "FigureStyles.h"
#include "ShapeDrawing.h"

#include "platform/app/Log.h"
#include "platform/scene/Node.h"

namespace platform
{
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

Vector3 FigureRenderer::DrawPosition() const
{
    return GetNode().Position();
}

void FigureRenderer::Draw(DrawContext& context)
{
    ShapeDrawing drawing(context, GetNode());
    FigureStyles::Draw(drawing, *this);
}

uint64_t FigureRenderer::LookKey(const ViewTransform& view) const
{
    LookHash hash;
    AddTo(hash);
    ShapeDrawing::AddTransform(hash, GetNode(), view);
    return hash.Value();
}

PLATFORM_COMPONENT(FigureRenderer, field("m_part", &FigureRenderer::m_part), field("m_look", &FigureRenderer::m_look),
                   field("m_expression", &FigureRenderer::m_expression), field("m_length", &FigureRenderer::m_length),
                   field("m_width", &FigureRenderer::m_width), field("m_offset", &FigureRenderer::m_offset),
                   field("m_facingRight", &FigureRenderer::m_facingRight),
                   field("m_skinColor", &FigureRenderer::m_skinColor),
                   field("m_mainColor", &FigureRenderer::m_mainColor),
                   field("m_secondaryColor", &FigureRenderer::m_secondaryColor),
                   field("m_hairColor", &FigureRenderer::m_hairColor),
                   field("m_outlineColor", &FigureRenderer::m_outlineColor), field("m_tint", &FigureRenderer::m_tint),
                   field("m_sortingOrder", &FigureRenderer::m_sortingOrder),
                   method("SetExpression", &FigureRenderer::SetExpressionNamed));
} // namespace platform
