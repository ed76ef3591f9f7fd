#include "FlowTestScene.h"

#include "core/Tovaro.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameplayEvents.h"
#include "platform/ui/Text.h"
#include "ui/popups/CoreUIInterface.h"
#include "ui/popups/PopUpInfo.h"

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

    EventLog()
    {
        GameplayEvents::SubscribeGameStarted(platform::Bind(this, &EventLog::Started));
        GameplayEvents::SubscribeFinishedLoadingEvent(platform::Bind(this, &EventLog::Loaded));
        GameplayEvents::SubscribeCleanScenarioEvent(platform::Bind(this, &EventLog::Cleaning));
        GameplayEvents::SubscribeDisableInputEvent(platform::Bind(this, &EventLog::InputOff));
        GameplayEvents::SubscribeLevelComplete(platform::Bind(this, &EventLog::Complete));
    }
    ~EventLog()
    {
        GameplayEvents::UnsubscribeGameStarted(platform::Bind(this, &EventLog::Started));
        GameplayEvents::UnsubscribeFinishedLoadingEvent(platform::Bind(this, &EventLog::Loaded));
        GameplayEvents::UnsubscribeCleanScenarioEvent(platform::Bind(this, &EventLog::Cleaning));
        GameplayEvents::UnsubscribeDisableInputEvent(platform::Bind(this, &EventLog::InputOff));
        GameplayEvents::UnsubscribeLevelComplete(platform::Bind(this, &EventLog::Complete));
    }
};

class GameFlow : public FlowTestScene
{
  protected:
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

// A level whose scene does not load: the player is told and plays the level before it; the stored counter stays, so
// winning moves on past the broken level and a mended one is back on the next start.
TEST_F(GameFlow, LevelThatFailsToLoadIsReportedAndThePreviousLevelIsPlayedInstead)
{
    VXGameplay::Chunks::SimpleLevels = {"Final01", "Broken", "Final03"};
    Tovaro::SetInt(S::PROGRESS_MANAGER_LEVEL, 1);
    platform::Node::Create("CoreUI")->AddComponent<VXCore::UI::CoreUIInterface>().m_popUpInfo.path =
        "Prefabs/Popups/PopUpInfo";
    GameManager& manager = StartGameManager();
    Frames(4);

    ASSERT_EQ(VXCore::UI::PopUpBase::NumPopupsActive(), 1);
    auto* popup = platform::FindFirstObjectOfType<VXCore::UI::PopUpInfo>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_bodyText->m_text, "Level 2 could not be loaded.\n\nBroken: scenes/Broken.json: node "
                                         "'BrokenRoot', field 'position': the number 1e+308 is out of range for this "
                                         "field");
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Final01"});
    EXPECT_EQ(manager.CurrentScenarioGenerated(), 0);
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, -1), 1);
    EXPECT_EQ(TopScreenName(), "StartScreen");
    EXPECT_EQ(m_events.heard, (std::vector<std::string>{"CleanScenario", "FinishedLoading"}))
        << "only the level that loaded reports loading";

    // A loss rebuilds the stand-in, without telling the player again.
    GameScreenManager::ReplaceScreen(ScreenID::GAME_OVER, false);
    Frames(3);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Final01"});
    EXPECT_EQ(VXCore::UI::PopUpBase::NumPopupsActive(), 1);

    manager.SetLevelComplete();
    manager.CleanScenario();
    Frames(3);
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, -1), 2);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Final03"});
}

TEST_F(GameFlow, FirstLevelThatFailsToLoadIsReportedAndNothingElseIsTried)
{
    VXGameplay::Chunks::SimpleLevels = {"Broken", "Final02", "Final03"};
    platform::Node::Create("CoreUI")->AddComponent<VXCore::UI::CoreUIInterface>().m_popUpInfo.path =
        "Prefabs/Popups/PopUpInfo";
    StartGameManager();
    Frames(6);
    EXPECT_EQ(VXCore::UI::PopUpBase::NumPopupsActive(), 1);
    EXPECT_TRUE(LevelScenes().empty());
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
}
} // namespace
