#include "GameManager.h"

#include "GameProgressManager.h"
#include "GameScreenManager.h"
#include "GameplayEvents.h"
#include "Level.h"
#include "ScenarioManager.h"
#include "ScreenManager.h"

#include "core/Tovaro.h"
#include "kit/progression/SimpleBank.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

using VXGameplay::ScenarioManager;
using VXUserInterface::ScreenManager;

void GameManager::Init()
{
    Listen(GameplayEvents::ConnectDisableInputEvent(platform::Bind(this, &GameManager::Gameplay_DisableInput)));
    ScreenManager::Instance()->SetRootCanvas(m_canvas.Get());
    GameScreenManager::PushScreen(GameScreenManager::ScreenID::START_SCREEN, false);
    GenerateScenario();
}

void GameManager::GenerateScenario()
{
    const int level = LevelToBuild();
    ScenarioManager::Instance()->GenerateScenario(level, platform::Bind(this, &GameManager::FinishedLoading_callback),
                                                  true);
    m_currentScenarioGenerated = level;
    // A new level instance: nothing has decided it yet, and what was started for the old one must not reach it.
    ++m_levelInstance;
    m_outcome = LevelOutcome{};
}

int GameManager::LevelToBuild() const
{
    if (m_chosenLevel >= 0)
        return m_chosenLevel;
    const int level = GameProgressManager::CurrentLevel();
    return level == m_brokenLevel && m_standInLevel >= 0 ? m_standInLevel : level;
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
    AdvanceLevel();
    PayLevelReward();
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

void GameManager::PlayLevel(int index)
{
    m_chosenLevel = index >= 0 && index < GameProgressManager::CurrentLevel() ? index : -1;
    platform::Log::Info("Level map: level " + std::to_string(index + 1));
    CleanScenario();
}

// A level replayed from the level map leads to the one after it and leaves the counter where it is.
void GameManager::AdvanceLevel()
{
    if (m_chosenLevel < 0)
    {
        SetLevelComplete();
        return;
    }
    if (++m_chosenLevel >= GameProgressManager::CurrentLevel())
        m_chosenLevel = -1;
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
    if (const std::string& error = ScenarioManager::Instance()->LastLoadError(); !error.empty())
    {
        LevelFailedToLoad(error);
        return;
    }
    GameplayEvents::SendFinishedLoadingEvent();
    GameProgressManager::Instance()->StartStage();
    if (m_restarting)
    {
        m_restarting = false;
        StartGame();
    }
}

void GameManager::LevelFailedToLoad(const std::string& error)
{
    // The player is told and plays the level before instead (or the first); the stored counter is kept, so a
    // mended level is there again on the next start.
    const int failed = m_currentScenarioGenerated;
    const int current = GameProgressManager::CurrentLevel();
    if (failed == current)
    {
        m_brokenLevel = current;
        m_standInLevel = failed - 1;
    }
    else
        m_standInLevel = failed > 0 ? 0 : -1;
    const std::string level = "Level " + std::to_string(static_cast<long long>(failed) + 1);
    const std::string firstProblem = error.substr(0, error.find('\n'));
    platform::Log::Error(level + " failed to load: " + error);
    VXCore::Tovaro::ShowPopUpInfo({}, level + " could not be loaded.\n\n" + firstProblem);
    // The player reads the message before the level in its place begins.
    m_restarting = false;
    if (m_standInLevel < 0)
    {
        platform::Log::Error("No level could be loaded in its place");
        return;
    }
    platform::Log::Info("Playing level " + std::to_string(m_standInLevel + 1) + " in its place");
    CleanScenario();
}

void GameManager::FinishedCleaning_callback()
{
    GenerateScenario();
}

PLATFORM_COMPONENT(GameManager, FIELD(m_canvas), FIELD(m_levelCompleteCoins));
