#include "GameManager.h"

#include "GameProgressManager.h"
#include "GameScreenManager.h"
#include "GameplayEvents.h"
#include "Level.h"
#include "ScenarioManager.h"
#include "ScreenManager.h"

#include "platform/data/ComponentRegistry.h"

using VXGameplay::ScenarioManager;
using VXUserInterface::ScreenManager;

void GameManager::Init()
{
    ScreenManager::Instance()->SetRootCanvas(m_canvas.Get());
    GameScreenManager::PushScreen(GameScreenManager::ScreenID::START_SCREEN, false);
    GenerateScenario();
}

void GameManager::GenerateScenario()
{
    ScenarioManager::Instance()->GenerateScenario(GameProgressManager::CurrentLevel(),
                                                  platform::Bind(this, &GameManager::FinishedLoading_callback), true);
    m_currentScenarioGenerated = GameProgressManager::CurrentLevel();
}

void GameManager::StartGame()
{
    GameplayEvents::SendGameStartedEvent();
}

void GameManager::StartDelayedLevelComplete()
{
    StartRoutine(LevelCompleteRoutine());
}

platform::Routine GameManager::LevelCompleteRoutine()
{
    GameplayEvents::SendDisableInputEvent();
    GameplayEvents::SendLevelCompleteEvent();
    co_await platform::WaitSeconds{GAME_COMPLETE_DELAY};
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false);
    SetLevelComplete();
    CleanScenario();
}

void GameManager::FailedScenario()
{
    GameProgressManager::Instance()->FailStage();
    CleanScenario();
}

void GameManager::CleanScenario()
{
    ScenarioManager::Instance()->CleanScenario(m_currentScenarioGenerated,
                                               platform::Bind(this, &GameManager::FinishedCleaning_callback));
    GameplayEvents::SendCleanScenarioEvent();
}

void GameManager::SetLevelComplete()
{
    GameProgressManager::Instance()->CompleteStage(1, -1);
}
void GameManager::RegisterLevel(Level* level)
{
    m_level = level;
}
Level* GameManager::GetLevel() const
{
    return m_level.Get();
}

void GameManager::FinishedLoading_callback()
{
    GameplayEvents::SendFinishedLoadingEvent();
    GameProgressManager::Instance()->StartStage();
}

void GameManager::FinishedCleaning_callback()
{
    GenerateScenario();
}

PLATFORM_COMPONENT(GameManager, FIELD(m_canvas));
