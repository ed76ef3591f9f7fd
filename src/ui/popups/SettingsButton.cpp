/*
 * Turns a button press into a request for the settings pop-up by its template path, with an empty
 * second argument; the registration at the end exposes OnPress by name.
 */
#include "SettingsButton.h"

#include "PopUpSettings.h"

#include "platform/data/ComponentRegistry.h"

namespace VXUserInterface
{
void SettingsButton::OnPress()
{
    VXCore::UI::PopUpBase::ShowPopup<PopUpSettings>(PopUpSettings::TEMPLATE_PATH, {});
}
} // namespace VXUserInterface

PLATFORM_COMPONENT(VXUserInterface::SettingsButton, method("OnPress", &VXUserInterface::SettingsButton::OnPress))
