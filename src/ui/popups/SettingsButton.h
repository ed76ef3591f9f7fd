#pragma once

#include "platform/scene/Component.h"

namespace VXUserInterface
{
// Opens the settings pop-up; the target of a settings button's press list.
class SettingsButton final : public platform::Component
{
  public:
    void OnPress();
};
} // namespace VXUserInterface
