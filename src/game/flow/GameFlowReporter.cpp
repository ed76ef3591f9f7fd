/*
 * Mirrors the level loop into the run summary and the log. Awake subscribes the handlers, two of
 * which keep running totals while the other two only log. Values read from other managers, such as
 * the level, the screen and the coins, are polled in LateUpdate instead of being pushed by an
 * event.
 */
#include "GameFlowReporter.h"

#include "GameManager.h"
#include "GameProgressManager.h"
#include "GameplayEvents.h"
#include "ScreenManager.h"

#include "kit/progression/SimpleBank.h"
#include "platform/app/Log.h"
#include "platform/app/RunSummary.h"
#include "platform/data/ComponentRegistry.h"

void GameFlowReporter::Awake()
{
    Listen(GameplayEvents::ConnectLevelComplete(platform::Bind(this, &GameFlowReporter::Gameplay_LevelComplete)));
    Listen(GameplayEvents::ConnectGameOver(platform::Bind(this, &GameFlowReporter::Gameplay_GameOver)));
    Listen(
        GameplayEvents::ConnectFinishedLoadingEvent(platform::Bind(this, &GameFlowReporter::Gameplay_FinishedLoading)));
    Listen(GameplayEvents::ConnectGameStarted(platform::Bind(this, &GameFlowReporter::Gameplay_GameStarted)));
    // Zeros go in up front, so a run in which no level ends still reports both values.
    platform::RunSummary::Set("levelComplete", 0);
    platform::RunSummary::Set("gameOver", 0);
}

void GameFlowReporter::LateUpdate()
{
    platform::RunSummary::Set("level", GameProgressManager::CurrentLevel());
    platform::RunSummary::Set("stage", GameProgressManager::CurrentStage());
    auto* screens = VXUserInterface::ScreenManager::Instance();
    VXUserInterface::Screen* top = screens ? screens->GetCurrentScreen() : nullptr;
    std::string name = top ? top->TypeName() : std::string();
    // m_lastScreen starts empty, so "none" is logged only when a shown screen gives way to an
    // empty stack, not at start-up.
    if (name != m_lastScreen)
    {
        m_lastScreen = name;
        platform::RunSummary::Set("screen", name);
        platform::Log::Info("Screen: " + (name.empty() ? std::string("none") : name));
    }
    if (VXGameplay::SimpleBank* bank = VXGameplay::SimpleBank::Instance())
        platform::RunSummary::Set("coins", bank->Money());
}

void GameFlowReporter::Gameplay_LevelComplete()
{
    platform::RunSummary::Set("levelComplete", ++m_levelCompleteCount);
}

// GameManager raises this after creating the game-over screen, which has already asked for the
// level to be rebuilt. The rebuild resets Outcome(), so the cause is taken from LastOutcome().
void GameFlowReporter::Gameplay_GameOver()
{
    platform::RunSummary::Set("gameOver", ++m_gameOverCount);
    // How the last lost level was lost, after every other value so that the line keeps its order.
    if (GameManager* manager = GameManager::Instance())
        platform::RunSummary::Set("lastCause", LevelOutcome::Name(manager->LastOutcome().cause));
}

void GameFlowReporter::Gameplay_FinishedLoading()
{
    // The counter is zero-based, so 0 is logged as 1. Widening first keeps the + 1 from
    // overflowing at the largest 32-bit level.
    platform::Log::Info("Level loaded: " +
                        std::to_string(static_cast<long long>(GameProgressManager::CurrentLevel()) + 1));
}

void GameFlowReporter::Gameplay_GameStarted()
{
    platform::Log::Info("Game started");
}

PLATFORM_COMPONENT(GameFlowReporter);
