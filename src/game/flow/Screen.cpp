/*
 * Both default page actions pop the top of the screen stack, whichever page receives them; a
 * derived page can override either.
 */
#include "Screen.h"

#include "ScreenManager.h"

#include "platform/data/ComponentRegistry.h"

namespace VXUserInterface
{
void Screen::OnBackPressed()
{
    ScreenManager::Instance()->PopScreen();
}
void Screen::OnBlackClicked()
{
    ScreenManager::Instance()->PopScreen();
}
} // namespace VXUserInterface

PLATFORM_COMPONENT(VXUserInterface::Screen, method("OnBackPressed", &Self::OnBackPressed),
                   method("OnBlackClicked", &Self::OnBlackClicked))
