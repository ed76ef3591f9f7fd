#pragma once

#include "platform/data/AnimationCurve.h"
#include "platform/data/TemplateRef.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <memory>

namespace VXGameplay
{
// Draws a straight line from start to end for every position movement on its node.
class PatternDrawer final : public platform::Component
{
  public:
    platform::TemplateRef m_lineRenderTemplate;
    std::shared_ptr<platform::Material> m_lineMat;
    platform::AnimationCurve m_lineCurve; // line width

  protected:
    void Start() override;
};
} // namespace VXGameplay
