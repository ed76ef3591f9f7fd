/*
 * Draws a figure part at its node: Draw hands this object, as the FigureParams it inherits, to
 * FigureStyles, and LookKey hashes those same parameters with the node's transform. Any new input
 * to Draw has to enter LookKey too, since equal keys promise equal pixels.
 */
#include "FigureRenderer.h"

#include "FigureStyles.h"
#include "ShapeDrawing.h"

#include "platform/app/Log.h"
#include "platform/scene/Node.h"

namespace platform
{
void FigureRenderer::SetExpressionNamed(std::string name)
{
    // The names the data files use for the enumeration.
    for (const auto& [text, value] : PlatformEnumEntries(static_cast<FigureExpression*>(nullptr)))
        if (name == text)
        {
            m_expression = value;
            return;
        }
    // Reached only when no name matched; the expression stays as it was.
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
    // m_sortingOrder stays out of the key: it changes when the part is drawn, not its pixels.
    AddTo(hash);
    ShapeDrawing::AddTransform(hash, GetNode(), view);
    return hash.Value();
}

PLATFORM_COMPONENT(FigureRenderer, FIELD(m_part), FIELD(m_look), FIELD(m_expression), FIELD(m_length), FIELD(m_width),
                   FIELD(m_offset), FIELD(m_facingRight), FIELD(m_skinColor), FIELD(m_mainColor),
                   FIELD(m_secondaryColor), FIELD(m_hairColor), FIELD(m_outlineColor), FIELD(m_tint),
                   FIELD(m_sortingOrder), method("SetExpression", &FigureRenderer::SetExpressionNamed));
} // namespace platform
