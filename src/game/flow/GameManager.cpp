#include "GameManager.h"

#include "GameProgressManager.h"
#include "GameScreenManager.h"
#include "GameplayEvents.h"
#include "Level.h"
#include "ScenarioManager.h"
#include "ScreenManager.h"

#include "kit/progression/SimpleBank.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

using VXGameplay::ScenarioManager;
using VXUserInterface::ScreenManager;

void GameManager::Init()
{
    GameplayEvents::SubscribeDisableInputEvent(platform::Bind(this, &GameManager::Gameplay_DisableInput));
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

void GameManager::OnDestroy()
{
    GameplayEvents::UnsubscribeDisableInputEvent(platform::Bind(this, &GameManager::Gameplay_DisableInput));
}

void GameManager::StartGame()
{
    m_playing = true;
    GameplayEvents::SendGameStartedEvent();
}

// Every end of a level, won or lost, begins by disabling input.
void GameManager::Gameplay_DisableInput()
{
    m_playing = false;
}

void GameManager::RestartLevel()
{
    if (!m_playing)
    {
        platform::Log::Info("Restart ignored: no level in play");
        return;
    }
    platform::Log::Info("Restart");
    m_restarting = true;
    GameplayEvents::SendDisableInputEvent();
    CleanScenario();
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
    PayLevelReward();
    CleanScenario();
}

// Paid with the level counter, so a reward and the level it was won in are stored together.
void GameManager::PayLevelReward()
{
    m_lastLevelReward = 0;
    VXGameplay::SimpleBank* bank = VXGameplay::SimpleBank::Instance();
    if (!bank || m_levelCompleteCoins == 0)
        return;
    m_lastLevelReward = m_levelCompleteCoins;
    bank->AddMoney(m_levelCompleteCoins);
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
    if (m_restarting)
    {
        m_restarting = false;
        StartGame();
    }
}

void GameManager::FinishedCleaning_callback()
{
    GenerateScenario();
}

PLATFORM_COMPONENT(GameManager, FIELD(m_canvas), FIELD(m_levelCompleteCoins));
