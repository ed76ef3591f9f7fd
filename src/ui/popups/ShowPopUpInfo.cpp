/*
 * Opens the information pop-up from the template that the scene's CoreUIInterface holds, or logs
 * an error when there is no such object or template. The Tovaro function only forwards to the core
 * access object, which does the work.
 */
#include "CoreUIInterface.h"
#include "PopUpInfo.h"

#include "core/CoreAccess.h"
#include "core/Tovaro.h"
#include "platform/app/Log.h"

namespace VXCore
{
void CoreAccess::ShowPopUpInfo(platform::Callback<> closedCallback, std::string_view overrideBodyText)
{
    const UI::CoreUIInterface* coreUI = UI::CoreUIInterface::Find();
    if (!coreUI || !coreUI->m_popUpInfo.IsSet())
    {
        platform::Log::Error("ShowPopUpInfo: no CoreUIInterface with an information pop-up template in the scene");
        // closedCallback is not called on this path: no pop-up opened, so none will close.
        return;
    }
    // The body text can only be set once the pop-up exists, so a null result skips Init.
    if (UI::PopUpInfo* popup = UI::PopUpBase::ShowPopup<UI::PopUpInfo>(coreUI->m_popUpInfo, std::move(closedCallback)))
    {
        popup->Init(overrideBodyText);
    }
}

void Tovaro::ShowPopUpInfo(platform::Callback<> closedCallback, std::string_view overrideBodyText)
{
    Vovirare::Instance().Core().ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}
} // namespace VXCore
