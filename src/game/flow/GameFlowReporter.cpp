#include "GameFlowReporter.h"

#include "GameProgressManager.h"
#include "GameplayEvents.h"
#include "ScreenManager.h"

#include "kit/progression/SimpleBank.h"
#include "platform/app/Log.h"
#include "platform/app/RunSummary.h"
#include "platform/data/ComponentRegistry.h"

void GameFlowReporter::Awake()
{
    GameplayEvents::SubscribeLevelComplete(platform::Bind(this, &GameFlowReporter::Gameplay_LevelComplete));
    GameplayEvents::SubscribeGameOver(platform::Bind(this, &GameFlowReporter::Gameplay_GameOver));
    GameplayEvents::SubscribeFinishedLoadingEvent(platform::Bind(this, &GameFlowReporter::Gameplay_FinishedLoading));
    GameplayEvents::SubscribeGameStarted(platform::Bind(this, &GameFlowReporter::Gameplay_GameStarted));
    platform::RunSummary::Set("levelComplete", 0);
    platform::RunSummary::Set("gameOver", 0);
}

void GameFlowReporter::OnDestroy()
{
    GameplayEvents::UnsubscribeLevelComplete(platform::Bind(this, &GameFlowReporter::Gameplay_LevelComplete));
    GameplayEvents::UnsubscribeGameOver(platform::Bind(this, &GameFlowReporter::Gameplay_GameOver));
    GameplayEvents::UnsubscribeFinishedLoadingEvent(platform::Bind(this, &GameFlowReporter::Gameplay_FinishedLoading));
    GameplayEvents::UnsubscribeGameStarted(platform::Bind(this, &GameFlowReporter::Gameplay_GameStarted));
}

void GameFlowReporter::LateUpdate()
{
    platform::RunSummary::Set("level", GameProgressManager::CurrentLevel());
    platform::RunSummary::Set("stage", GameProgressManager::CurrentStage());
    auto* screens = VXUserInterface::ScreenManager::Instance();
    VXUserInterface::Screen* top = screens ? screens->GetCurrentScreen() : nullptr;
    std::string name = top ? top->TypeName() : std::string();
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

void GameFlowReporter::Gameplay_GameOver()
{
    platform::RunSummary::Set("gameOver", ++m_gameOverCount);
}

void GameFlowReporter::Gameplay_FinishedLoading()
{
    platform::Log::Info("Level loaded: " + std::to_string(GameProgressManager::CurrentLevel() + 1));
}

void GameFlowReporter::Gameplay_GameStarted()
{
    platform::Log::Info("Game started");
}

PLATFORM_COMPONENT(GameFlowReporter);
