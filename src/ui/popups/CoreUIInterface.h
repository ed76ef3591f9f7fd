#pragma once

#include "platform/data/TemplateRef.h"
#include "platform/scene/Component.h"

namespace VXCore::UI
{
// Holds the framework's own pop-up templates for the scene (the main scene carries one).
class CoreUIInterface final : public platform::Component
{
  public:
    platform::TemplateRef m_popUpInfo;

    // The one in the loaded scenes, inactive ones included; nullptr when there is none.
    static CoreUIInterface* Find();
};
} // namespace VXCore::UI
