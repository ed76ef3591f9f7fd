#include "GameManager.h"

#include "GameProgressManager.h"
#include "GameScreenManager.h"
#include "GameplayEvents.h"
#include "Level.h"
#include "ScenarioManager.h"
#include "ScreenManager.h"

#include "platform/app/Log.h"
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
    // A new level instance: nothing has decided it yet, and what was started for the old one must not reach it.
    ++m_levelInstance;
    m_outcome = LevelOutcome{};
}

void GameManager::StartGame()
{
    GameplayEvents::SendGameStartedEvent();
}

// The first outcome stands: a loss that comes while the level-complete delay runs (an enemy burnt, then the hero
// drowning in the same lava) is ignored, and so is a win that comes while the failure delay runs (a dead hero's body
// carried onto a coin). Either way the player sees one end screen and the level counter moves at most once.
bool GameManager::Decide(const LevelOutcome& outcome)
{
    if (m_outcome.Decided())
    {
        platform::Log::Info("Level " + outcome.Describe() + " ignored: the level is " + m_outcome.Describe() +
                            " already");
        return false;
    }
    m_outcome = outcome;
    m_lastOutcome = outcome;
    platform::Log::Info("Level " + m_outcome.Describe());
    return true;
}

bool GameManager::StillPlaying(int levelInstance, const char* sequence) const
{
    if (levelInstance == m_levelInstance)
        return true;
    platform::Log::Info(std::string(sequence) + " dropped: its level was rebuilt or replaced meanwhile");
    return false;
}

bool GameManager::StartDelayedLevelComplete()
{
    if (!Decide({LevelOutcome::Result::COMPLETE, DeathCause::NONE}))
        return false;
    StartRoutine(LevelCompleteRoutine(m_levelInstance));
    return true;
}

bool GameManager::StartDelayedGameOver(DeathCause cause)
{
    if (!Decide({LevelOutcome::Result::FAILED, cause}))
        return false;
    StartRoutine(GameOverRoutine(m_levelInstance));
    return true;
}

platform::Routine GameManager::LevelCompleteRoutine(int levelInstance)
{
    GameplayEvents::SendDisableInputEvent();
    GameplayEvents::SendLevelCompleteEvent();
    co_await platform::WaitSeconds{GAME_COMPLETE_DELAY};
    if (!StillPlaying(levelInstance, "Level complete"))
        co_return;
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::LEVEL_COMPLETE, false);
    SetLevelComplete();
    CleanScenario();
}

platform::Routine GameManager::GameOverRoutine(int levelInstance)
{
    GameplayEvents::SendDisableInputEvent();
    co_await platform::WaitSeconds{GAME_OVER_DELAY};
    if (!StillPlaying(levelInstance, "Game over"))
        co_return;
    // Creating the game-over screen cleans the level and asks for it again.
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_OVER, false);
    GameplayEvents::SendGameOverEvent();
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
