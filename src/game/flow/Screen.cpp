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

PLATFORM_COMPONENT(Screen, method("OnBackPressed", &Screen::OnBackPressed),
                   method("OnBlackClicked", &Screen::OnBlackClicked));
} // namespace VXUserInterface
