/*
 * Translates a screen identifier into its prefab path and forwards the request to the
 * ScreenManager instance, keeping no state here.
 */
#include "GameScreenManager.h"

#include "ScreenManager.h"

using VXUserInterface::ScreenManager;

const std::string& GameScreenManager::GetScreenDir(ScreenID screen)
{
    // The identifier's number is the index, and operator[] does not check its range.
    return ScreenDir[static_cast<size_t>(screen)];
}

VXUserInterface::Screen* GameScreenManager::PushScreen(ScreenID screen, bool pushBehind)
{
    return ScreenManager::Instance()->PushScreen(GetScreenDir(screen), pushBehind);
}

VXUserInterface::Screen* GameScreenManager::ReplaceScreen(ScreenID screen, bool pushBehind)
{
    return ScreenManager::Instance()->ReplaceScreen(GetScreenDir(screen), pushBehind);
}

void GameScreenManager::PopScreen()
{
    ScreenManager::Instance()->PopScreen();
}
