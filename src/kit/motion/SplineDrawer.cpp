/*
 * Samples a spline at evenly spaced parameter values and hands the points to a line renderer.
 * Start settles which renderer to use and fills it; physics steps repeat the fill while realtime
 * updating is on. Spline and renderer are looked up again at each fill, which does nothing once
 * either is gone.
 */
#include "SplineDrawer.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

#include <vector>

namespace VXGameplay
{
void SplineDrawer::Start()
{
    if (!m_spline)
    {
        platform::Log::Error("Spline is null");
        return;
    }
    platform::Node* instance = nullptr;
    if (m_lineRenderTemplate.IsSet())
    {
        instance = m_lineRenderTemplate.Instantiate(&GetNode());
        if (instance)
        {
            m_lr = instance->GetComponent<platform::LineRenderer>();
            if (m_lr)
                Fill();
        }
    }
    // Reached when the template is unset or yields no node; m_lineMat and m_lineCurve apply only
    // to a line created here.
    if (!instance)
    {
        platform::Node* child = platform::Node::Create("LineRender", &GetNode());
        auto& line = child->AddComponent<platform::LineRenderer>();
        m_lr = &line;
        Fill();
        if (m_lineMat)
            line.SetSharedMaterial(m_lineMat);
        line.SetWidthCurve(m_lineCurve);
    }
}

void SplineDrawer::FixedUpdate()
{
    if (m_updateInRealtime)
        Fill();
}

void SplineDrawer::Fill()
{
    platform::LineRenderer* line = m_lr.Get();
    Spline* spline = m_spline.Get();
    if (!line || !spline)
        return;
    std::vector<platform::Vector3> samples;
    // Repeated addition, so the last sample lands at or very near the end of the path.
    const float step = 1.0f / m_accuracy;
    float t = 0.0f;
    // The integer counter fixes the number of points whatever rounding does to t: an accuracy of 4
    // gives k = 0 to 4, so five points.
    for (int k = 0; static_cast<float>(k) <= m_accuracy; ++k)
    {
        samples.push_back(spline->GetPoint(t));
        t += step;
    }
    line->SetPositionCount(static_cast<int>(samples.size()));
    line->SetPositions(samples);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::SplineDrawer, FIELD(m_updateInRealtime), FIELD(m_spline), FIELD(m_lineRenderTemplate),
                   FIELD(m_lineMat), FIELD(m_lineCurve), FIELD(m_accuracy))
