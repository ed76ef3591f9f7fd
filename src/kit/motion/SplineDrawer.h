#pragma once

#include "Spline.h"

#include "platform/data/AnimationCurve.h"
#include "platform/data/TemplateRef.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Component.h"

#include <memory>

namespace VXGameplay
{
// Draws a spline as a line: from a template's line renderer, or from one it creates.
class SplineDrawer final : public platform::Component
{
  public:
    bool m_updateInRealtime = false; // resample at every physics step
    platform::Weak<Spline> m_spline;
    platform::TemplateRef m_lineRenderTemplate;
    std::shared_ptr<platform::Material> m_lineMat;
    platform::AnimationCurve m_lineCurve;
    float m_accuracy = 100.0f; // samples per path
    platform::Weak<platform::LineRenderer> m_lr;

    platform::LineRenderer* LineRender() const
    {
        return m_lr.Get();
    }

  protected:
    void Start() override;       // builds the line
    void FixedUpdate() override; // resamples when asked to

  private:
    void Fill();
};
} // namespace VXGameplay
