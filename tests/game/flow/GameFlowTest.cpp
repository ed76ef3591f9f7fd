#include "FlowTestScene.h"

#include "core/Tovaro.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameplayEvents.h"
#include "platform/app/Log.h"

#include <memory>

using S = BucketGameplaySubmodule;
using ScreenID = GameScreenManager::ScreenID;
using VXCore::Tovaro;

namespace
{
// Records the hub's events in the order they are raised.
struct EventLog
{
    std::vector<std::string> heard;

    void Started()
    {
        heard.push_back("GameStarted");
    }
    void Loaded()
    {
        heard.push_back("FinishedLoading");
    }
    void Cleaning()
    {
        heard.push_back("CleanScenario");
    }
    void InputOff()
    {
        heard.push_back("DisableInput");
    }
    void Complete()
    {
        heard.push_back("LevelComplete");
    }
    void Over()
    {
        heard.push_back("GameOver");
    }

    EventLog()
    {
        GameplayEvents::SubscribeGameStarted(platform::Bind(this, &EventLog::Started));
        GameplayEvents::SubscribeFinishedLoadingEvent(platform::Bind(this, &EventLog::Loaded));
        GameplayEvents::SubscribeCleanScenarioEvent(platform::Bind(this, &EventLog::Cleaning));
        GameplayEvents::SubscribeDisableInputEvent(platform::Bind(this, &EventLog::InputOff));
        GameplayEvents::SubscribeLevelComplete(platform::Bind(this, &EventLog::Complete));
        GameplayEvents::SubscribeGameOver(platform::Bind(this, &EventLog::Over));
    }
    ~EventLog()
    {
        GameplayEvents::UnsubscribeGameStarted(platform::Bind(this, &EventLog::Started));
        GameplayEvents::UnsubscribeFinishedLoadingEvent(platform::Bind(this, &EventLog::Loaded));
        GameplayEvents::UnsubscribeCleanScenarioEvent(platform::Bind(this, &EventLog::Cleaning));
        GameplayEvents::UnsubscribeDisableInputEvent(platform::Bind(this, &EventLog::InputOff));
        GameplayEvents::UnsubscribeLevelComplete(platform::Bind(this, &EventLog::Complete));
        GameplayEvents::UnsubscribeGameOver(platform::Bind(this, &EventLog::Over));
    }
};

class GameFlow : public FlowTestScene
{
  protected:
    void SetUp() override
    {
        FlowTestScene::SetUp();
        platform::Log::AddSink(m_log);
        platform::Log::SetConsoleEnabled(false);
    }
    void TearDown() override
    {
        platform::Log::RemoveSink(m_log);
        platform::Log::SetConsoleEnabled(true);
        FlowTestScene::TearDown();
    }

    // Frames until the start screen is back over a freshly built level, at most `limit`.
    void UntilStartScreen(int limit = 400)
    {
        for (int i = 0; i < limit && TopScreenName() != "StartScreen"; ++i)
            Frames(1);
    }

    size_t Heard(const std::string& event) const
    {
        return static_cast<size_t>(std::count(m_events.heard.begin(), m_events.heard.end(), event));
    }

    // Start-up through loading, then the start action: the player is in level `CurrentLevel`.
    GameManager& Play()
    {
        GameManager& manager = StartGameManager();
        Frames(2);
        auto* start = dynamic_cast<StartScreen*>(VXUserInterface::ScreenManager::Instance()->GetCurrentScreen());
        EXPECT_NE(start, nullptr);
        if (start)
            start->StartGame();
        Frames(1);
        return manager;
    }

    EventLog m_events;
    std::shared_ptr<platform::CaptureLogSink> m_log = std::make_shared<platform::CaptureLogSink>();
};

TEST_F(GameFlow, FirstRunBuildsLevelZeroBehindTheStartScreen)
{
    GameManager& manager = StartGameManager();
    EXPECT_EQ(TopScreenName(), "StartScreen");
    EXPECT_EQ(manager.CurrentScenarioGenerated(), 0);
    EXPECT_TRUE(m_events.heard.empty()) << "loading finishes a frame after the request";
    Frames(2);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Final01"});
    EXPECT_EQ(m_events.heard, std::vector<std::string>{"FinishedLoading"});
    EXPECT_EQ(VXUserInterface::ScreenManager::Instance()->GetScreenStackCount(), 1);
}

TEST_F(GameFlow, StartActionShowsTheGameScreenAndStartsPlay)
{
    Play();
    EXPECT_EQ(TopScreenName(), "GameScreen");
    EXPECT_EQ(m_events.heard.back(), "GameStarted");
    EXPECT_EQ(VXUserInterface::ScreenManager::Instance()->GetScreenStackCount(), 1);
}

TEST_F(GameFlow, LevelCompleteStoresTheNextLevelThenRebuildsAndReturnsToStartTwoFramesLater)
{
    GameManager& manager = Play();
    m_events.heard.clear();
    manager.StartDelayedLevelComplete();
    EXPECT_EQ((std::vector<std::string>{"DisableInput", "LevelComplete"}), m_events.heard);

    Frames(179); // 2.98 s: a kill now leaves the counters as they were
    EXPECT_EQ(TopScreenName(), "GameScreen");
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, 0), 0);

    int frames = 0;
    while (TopScreenName() != "LevelCompleteScreen" && frames++ < 10)
        Frames(1);
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, -1), 1) << "stored before the next level is built";
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_STAGE, -1), 0);
    EXPECT_EQ(m_events.heard.back(), "CleanScenario");
    EXPECT_EQ(manager.CurrentScenarioGenerated(), 0) << "the new level is built a frame after the cleaning";

    Frames(1); // the cleaning wait
    EXPECT_EQ(TopScreenName(), "LevelCompleteScreen");
    EXPECT_EQ(manager.CurrentScenarioGenerated(), 1);
    Frames(1); // the loading wait
    EXPECT_EQ(TopScreenName(), "StartScreen");
    Frames(1);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Final02"});
}

TEST_F(GameFlow, FailureCleansBeforeTheGameOverScreenReturnsAndRebuildsTheSameLevel)
{
    GameManager& manager = Play();
    m_events.heard.clear();
    GameScreenManager::ReplaceScreen(ScreenID::GAME_OVER, false);
    EXPECT_EQ(m_events.heard, std::vector<std::string>{"CleanScenario"});
    EXPECT_EQ(TopScreenName(), "GameOverScreen");

    Frames(3);
    EXPECT_EQ(manager.CurrentScenarioGenerated(), 0);
    EXPECT_EQ(TopScreenName(), "StartScreen");
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Final01"});
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
}

TEST_F(GameFlow, TheFirstEndOfALevelStandsAndLaterOnesAreIgnoredWithALogLine)
{
    struct Case
    {
        const char* name;
        bool winFirst;
        bool secondIsAWin;
        int levelAfter;
        const char* sceneAfter;
        const char* ignored;
    };
    // One game played on: each case ends the level the case before left.
    const Case cases[] = {
        {"two wins", true, true, 1, "Final02", "Level complete ignored: the level is complete already"},
        {"a loss during the win's delay", true, false, 2, "Final03",
         "Level failed (DROWNED) ignored: the level is complete already"},
        {"a win during the failure's delay", false, true, 2, "Final03",
         "Level complete ignored: the level is failed (BURNED) already"},
        {"two losses", false, false, 2, "Final03",
         "Level failed (DROWNED) ignored: the level is failed (BURNED) already"},
    };
    GameManager& manager = Play();
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        m_events.heard.clear();
        m_log->Clear();
        EXPECT_TRUE(test.winFirst ? manager.StartDelayedLevelComplete()
                                  : manager.StartDelayedGameOver(DeathCause::BURNED));
        Frames(30);
        EXPECT_FALSE(test.secondIsAWin ? manager.StartDelayedLevelComplete()
                                       : manager.StartDelayedGameOver(DeathCause::DROWNED));
        EXPECT_EQ(m_log->Count(test.ignored), 1u);
        const int instance = manager.LevelInstance();
        UntilStartScreen();
        EXPECT_EQ(Heard("LevelComplete") + Heard("GameOver"), 1u) << "one end screen";
        EXPECT_EQ(Heard("FinishedLoading"), 1u) << "one level built";
        EXPECT_EQ(Heard("DisableInput"), 1u);
        EXPECT_EQ(manager.LevelInstance(), instance + 1);
        EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, -1), test.levelAfter);
        Frames(1);
        EXPECT_EQ(LevelScenes(), std::vector<std::string>{test.sceneAfter});
        EXPECT_FALSE(manager.Outcome().Decided()) << "the new level is undecided";
        EXPECT_EQ(manager.LastOutcome().result,
                  test.winFirst ? LevelOutcome::Result::COMPLETE : LevelOutcome::Result::FAILED);
        dynamic_cast<StartScreen*>(VXUserInterface::ScreenManager::Instance()->GetCurrentScreen())->StartGame();
        Frames(1);
    }
}

TEST_F(GameFlow, TheOutcomeKeepsTheCauseOfTheLoss)
{
    GameManager& manager = Play();
    EXPECT_FALSE(manager.Outcome().Decided());
    manager.StartDelayedGameOver(DeathCause::SPIKED);
    EXPECT_EQ(manager.Outcome(), (LevelOutcome{LevelOutcome::Result::FAILED, DeathCause::SPIKED}));
    EXPECT_EQ(m_log->Count("Level failed (SPIKED)"), 1u);
    Frames(59);
    EXPECT_EQ(TopScreenName(), "GameScreen");
    Frames(2);
    EXPECT_EQ(TopScreenName(), "GameOverScreen");
    Frames(1);
    EXPECT_FALSE(manager.Outcome().Decided()) << "the level is being built again";
    EXPECT_EQ(manager.LastOutcome().cause, DeathCause::SPIKED) << "readable while the game-over screen is up";
}

TEST_F(GameFlow, ASequenceStartedForALevelThatWasRebuiltMeanwhileDoesNothing)
{
    GameManager& manager = Play();
    manager.StartDelayedLevelComplete();
    Frames(30);
    // The level is cleaned and built again while the win's delay runs (a restart).
    manager.CleanScenario();
    Frames(3);
    EXPECT_FALSE(manager.Outcome().Decided());
    m_events.heard.clear();
    Frames(200);
    EXPECT_EQ(m_log->Count("Level complete dropped: its level was rebuilt or replaced meanwhile"), 1u);
    EXPECT_EQ(Heard("CleanScenario"), 0u);
    EXPECT_EQ(TopScreenName(), "GameScreen");
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, 0), 0) << "the rebuilt level was not completed";
    EXPECT_TRUE(manager.StartDelayedGameOver(DeathCause::CAUGHT)) << "the rebuilt level has its own outcome";
}
} // namespace
