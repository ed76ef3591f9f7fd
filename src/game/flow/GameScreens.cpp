/*
 * Connects screen buttons and screen creation to GameManager and the screen stack.
 */
#include "GameScreens.h"

#include "GameManager.h"
#include "GameScreenManager.h"

#include "platform/data/ComponentRegistry.h"

using ScreenID = GameScreenManager::ScreenID;

void StartScreen::StartGame()
{
    // The game screen is put up first, so it is already in place when GameManager sends the
    // game-started event.
    GameScreenManager::ReplaceScreen(ScreenID::GAME_SCREEN, false);
    GameManager::Instance()->StartGame();
}

void StartScreen::OpenLevelSelect()
{
    GameScreenManager::ReplaceScreen(ScreenID::LEVEL_SELECT, false);
}

void GameScreen::OnRestartPressed()
{
    if (GameManager* manager = GameManager::Instance())
        manager->RestartLevel();
}

// Creating this screen is what starts the rebuild: FailedScenario cleans the lost level, and the
// cleaning callback generates it again.
void GameOverScreen::Awake()
{
    ResultScreen::Awake();
    GameManager::Instance()->FailedScenario();
}

// The strings are the methods' registered names and do not follow a rename in C++.
PLATFORM_COMPONENT(StartScreen, inherits<VXUserInterface::Screen>(), method("StartGame", &StartScreen::StartGame),
                   method("OpenLevelSelect", &StartScreen::OpenLevelSelect));
PLATFORM_COMPONENT(GameScreen, inherits<VXUserInterface::Screen>(),
                   method("OnRestartPressed", &GameScreen::OnRestartPressed));
PLATFORM_COMPONENT(LevelCompleteScreen, inherits<ResultScreen>());
PLATFORM_COMPONENT(GameOverScreen, inherits<ResultScreen>());
