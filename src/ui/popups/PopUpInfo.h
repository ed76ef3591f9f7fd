#pragma once

#include "PopUpBase.h"

#include "platform/ui/Text.h"

#include <string_view>

namespace VXCore::UI
{
// The framework's information pop-up: a message and a close button. Opened with Tovaro::ShowPopUpInfo from the
// template CoreUIInterface holds.
class PopUpInfo final : public PopUpBase
{
  public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/PopUpInfo";

    platform::Weak<platform::Text> m_bodyText;

    // Shows `overrideBodyText` instead of the template's message, unless it is empty.
    void Init(std::string_view overrideBodyText);
};
} // namespace VXCore::UI
