#include "GameScreens.h"

#include "GameManager.h"
#include "GameScreenManager.h"
#include "GameplayEvents.h"

#include "platform/data/ComponentRegistry.h"

using ScreenID = GameScreenManager::ScreenID;

void StartScreen::StartGame()
{
    GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN, false);
    GameManager::Instance()->StartGame();
}

void LevelCompleteScreen::Awake()
{
    Listen(GameplayEvents::ConnectFinishedLoadingEvent(
        platform::Bind(this, &LevelCompleteScreen::Gameplay_FinishedLoading)));
}

void LevelCompleteScreen::Gameplay_FinishedLoading()
{
    ResetGame();
}
void LevelCompleteScreen::ResetGame()
{
    GameScreenManager::ReplaceScreen(ScreenID::START_SCREEN, false);
}

void GameOverScreen::Awake()
{
    Listen(
        GameplayEvents::ConnectFinishedLoadingEvent(platform::Bind(this, &GameOverScreen::Gameplay_FinishedLoading)));
    GameManager::Instance()->FailedScenario();
}

void GameOverScreen::Gameplay_FinishedLoading()
{
    ResetGame();
}
void GameOverScreen::ResetGame()
{
    GameScreenManager::ReplaceScreen(ScreenID::START_SCREEN, false);
}

PLATFORM_COMPONENT(StartScreen, inherits<VXUserInterface::Screen>(), method("StartGame", &StartScreen::StartGame));
PLATFORM_COMPONENT(GameScreen, inherits<VXUserInterface::Screen>());
PLATFORM_COMPONENT(LevelCompleteScreen, inherits<VXUserInterface::Screen>(),
                   method("ResetGame", &LevelCompleteScreen::ResetGame));
PLATFORM_COMPONENT(GameOverScreen, inherits<VXUserInterface::Screen>(),
                   method("ResetGame", &GameOverScreen::ResetGame));
PLATFORM_COMPONENT(LevelSelectScreen, inherits<VXUserInterface::Screen>());
