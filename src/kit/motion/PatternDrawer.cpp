/*
 * Draws a straight line from start to end of each position movement on the node, once at Start, so
 * later changes to a movement's ends aren't followed. Each line comes from the template if one is
 * set, otherwise from a child built here.
 */
#include "PatternDrawer.h"

#include "PatternMovement.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Node.h"

namespace VXGameplay
{
void PatternDrawer::Start()
{
    for (PatternMovement* movement : GetComponents<PatternMovement>())
    {
        if (movement->PatternType() != PatternMovement::TYPE::POSITION)
            continue;
        const std::vector<platform::Vector3> ends{movement->Initial(), movement->End()};
        platform::Node* instance =
            m_lineRenderTemplate.IsSet() ? m_lineRenderTemplate.Instantiate(&GetNode()) : nullptr;
        if (instance)
        {
            if (auto* line = instance->GetComponent<platform::LineRenderer>())
                line->SetPositions(ends);
            // An instance without a line renderer is kept too; the material and width curve below
            // apply only to built lines.
            continue;
        }
        platform::Node* child = platform::Node::Create("LineRender", &GetNode());
        auto& line = child->AddComponent<platform::LineRenderer>();
        line.SetPositions(ends);
        if (m_lineMat)
            line.SetSharedMaterial(m_lineMat);
        line.SetWidthCurve(m_lineCurve);
    }
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::PatternDrawer, FIELD(m_lineRenderTemplate), FIELD(m_lineMat), FIELD(m_lineCurve))
