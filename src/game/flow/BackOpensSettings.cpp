#include "BackOpensSettings.h"

#include "platform/data/ComponentRegistry.h"
#include "ui/popups/PopUpBase.h"
#include "ui/popups/PopUpSettings.h"
#include "ui/popups/SystemBackButton.h"

using VXCore::UI::SystemBackButton;

void BackOpensSettings::Awake()
{
    Listen(SystemBackButton::Connect(platform::Bind(this, &BackOpensSettings::BackButtonPressed)));
}

void BackOpensSettings::BackButtonPressed()
{
    // A pop-up counts as open until its node goes, so the press that closes one never opens another.
    if (!IsActiveAndEnabled() || VXCore::UI::PopUpBase::IsTherePopupActive())
        return;
    VXCore::UI::PopUpBase::ShowPopup<VXUserInterface::PopUpSettings>(VXUserInterface::PopUpSettings::TEMPLATE_PATH);
}

PLATFORM_COMPONENT(BackOpensSettings);
