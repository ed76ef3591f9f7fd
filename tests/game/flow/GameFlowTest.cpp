/*
 * Plays the game loop from the start screen through play to an end screen and back, and checks the
 * order of events, the screen on top, the level scene built and the stored level and coins. Play()
 * brings a test to the point where the player is in a level; from there it calls the manager or
 * replaces the screen and steps frames. Tests clear the recorded events before an action when the
 * expectation should cover that action alone. Frame counts matter: cleaning, loading and scene
 * creation are spread over successive frames.
 */
#include "FlowTestScene.h"

#include "core/Tovaro.h"
#include "game/flow/GameScreenManager.h"
#include "game/flow/GameScreens.h"
#include "game/flow/GameplayEvents.h"
#include "game/flow/ResultScreen.h"
#include "platform/app/Log.h"
#include "platform/ui/Text.h"
#include "ui/popups/CoreUIInterface.h"
#include "ui/popups/PopUpInfo.h"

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
    // Builds an equal binding for each of the six subscriptions to name what to remove; one left
    // behind would later call into a destroyed log.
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
    // The sink and the console switch are global, so both are put back before the base takes the
    // scene down.
    void TearDown() override
    {
        platform::Log::RemoveSink(m_log);
        platform::Log::SetConsoleEnabled(true);
        FlowTestScene::TearDown();
    }

    // Frames until the start screen is back over a freshly built level, at most `limit`; a result screen on the way
    // is continued from as the player does, by pressing its button.
    void UntilStartScreen(int limit = 400)
    {
        for (int i = 0; i < limit && TopScreenName() != "StartScreen"; ++i)
        {
            // The cast gives null for any other screen, and for none, so those frames just tick
            // on.
            if (auto* result =
                    dynamic_cast<ResultScreen*>(VXUserInterface::ScreenManager::Instance()->GetCurrentScreen()))
                result->OnContinuePressed();
            Frames(1);
        }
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
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function returns a
        // reference; the check below then avoids the null.
        EXPECT_NE(start, nullptr);
        if (start)
            start->StartGame();
        Frames(1);
        return manager;
    }

    // Subscribes when the fixture is constructed, before SetUp, so the static resets there must
    // leave the event subscriptions alone.
    EventLog m_events;
    std::shared_ptr<platform::CaptureLogSink> m_log = std::make_shared<platform::CaptureLogSink>();
};

// Creating the manager shows the screen and picks level 0 at once, while the scene itself is there
// after two frames. The stack count of 1 means no other screen lies beneath.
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

TEST_F(GameFlow, LevelCompleteStoresTheNextLevelAndPaysItsCoinsThenRebuildsBehindTheScreen)
{
    GameManager& manager = Play();
    manager.m_levelCompleteCoins = 25;
    m_events.heard.clear();
    // The call decides the level and raises these two events at once; the screen, counter and
    // coins wait for the delay of about 3 s.
    manager.StartDelayedLevelComplete();
    EXPECT_EQ((std::vector<std::string>{"DisableInput", "LevelComplete"}), m_events.heard);
    EXPECT_FALSE(manager.IsPlaying());

    Frames(179); // 2.98 s: a kill now leaves the counters and the bank as they were
    EXPECT_EQ(TopScreenName(), "GameScreen");
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, 0), 0);
    EXPECT_EQ(Tovaro::GetLong(S::SIMPLE_BANK_MONEY, 0), 0);

    // Allows a few frames of slack, because summed 1/60 s steps need not reach 3 s on exactly
    // frame 180.
    int frames = 0;
    while (TopScreenName() != "LevelCompleteScreen" && frames++ < 10)
        Frames(1);
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, -1), 1) << "stored before the next level is built";
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_STAGE, -1), 0);
    EXPECT_EQ(Tovaro::GetLong(S::SIMPLE_BANK_MONEY, 0), 25) << "paid with the level counter";
    EXPECT_EQ(manager.LastLevelReward(), 25);
    EXPECT_EQ(m_events.heard.back(), "CleanScenario");
    EXPECT_EQ(manager.CurrentScenarioGenerated(), 0) << "the new level is built a frame after the cleaning";

    Frames(1); // the cleaning wait
    EXPECT_EQ(manager.CurrentScenarioGenerated(), 1);
    Frames(2); // the loading wait, and the scene's creation
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Final02"});
    EXPECT_EQ(TopScreenName(), "LevelCompleteScreen") << "the screen stays for the player, over the next level";
}

// The end screens stay until the player presses their button, and at least their minimum time; a press before
// then is kept. A run no one attends goes on after the minimum time.
struct ResultCase
{
    bool won;
    float minimumSeconds;
    bool unattended;
    float pressAtSeconds; // negative: never pressed
    // The later of the minimum and the press: with a minimum of 1.2 s, a press at 0.5 s leaves at
    // 1.2 s and one at 3.0 s leaves at 3.0 s.
    float leavesAtSeconds;
};

class ResultScreens : public GameFlow, public ::testing::WithParamInterface<ResultCase>
{
};

TEST_P(ResultScreens, GiveWayAfterTheirMinimumTimeAndThePress)
{
    const ResultCase& c = GetParam();
    GameManager& manager = Play();
    platform::Input::SetUnattended(c.unattended);
    const std::string screen = c.won ? "LevelCompleteScreen" : "GameOverScreen";
    // A win has to run through its delay of about 180 frames, for which 200 leaves room; the
    // game-over screen is put up directly.
    if (c.won)
    {
        manager.StartDelayedLevelComplete();
        for (int frames = 0; TopScreenName() != screen && frames < 200; ++frames)
            Frames(1);
    }
    else
        GameScreenManager::ReplaceScreen(ScreenID::GAME_OVER, false);
    auto* result = dynamic_cast<ResultScreen*>(VXUserInterface::ScreenManager::Instance()->GetCurrentScreen());
    ASSERT_NE(result, nullptr);
    EXPECT_FLOAT_EQ(result->m_minimumSeconds, c.minimumSeconds);
    // -1 means the screen never left; it then fails the time check below as -1/60 s.
    int leftAt = -1;
    for (int frame = 0; frame <= 300 && leftAt < 0; ++frame)
    {
        // Rounds to the nearest frame: 0.5 s becomes 30. A press time of -1 gives -59, which no
        // frame matches.
        if (frame == static_cast<int>(c.pressAtSeconds * 60.0f + 0.5f))
            result->OnContinuePressed();
        if (TopScreenName() != screen)
            leftAt = frame;
        else
            Frames(1);
    }
    EXPECT_NEAR(leftAt / 60.0f, c.leavesAtSeconds, 1.5f / 60.0f);
    EXPECT_EQ(TopScreenName(), "StartScreen");
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{c.won ? "Final02" : "Final01"});
}

// For each ending a press after the minimum and an unattended run; the win also covers a press
// that comes too early and is kept.
INSTANTIATE_TEST_SUITE_P(GameFlow, ResultScreens,
                         ::testing::Values(ResultCase{true, 1.2f, false, 3.0f, 3.0f},
                                           ResultCase{true, 1.2f, false, 0.5f, 1.2f},
                                           ResultCase{true, 1.2f, true, -1.0f, 1.2f},
                                           ResultCase{false, 1.0f, false, 2.0f, 2.0f},
                                           ResultCase{false, 1.0f, true, -1.0f, 1.0f}));

// The cleaning event is raised inside the ReplaceScreen call, without a frame in between. Three
// frames then cover the cleaning wait, the loading wait and the scene's creation, all behind the
// screen.
TEST_F(GameFlow, FailureCleansBeforeTheGameOverScreenAndRebuildsTheSameLevel)
{
    GameManager& manager = Play();
    m_events.heard.clear();
    GameScreenManager::ReplaceScreen(ScreenID::GAME_OVER, false);
    EXPECT_EQ(m_events.heard, std::vector<std::string>{"CleanScenario"});
    EXPECT_EQ(TopScreenName(), "GameOverScreen");

    Frames(3);
    EXPECT_EQ(manager.CurrentScenarioGenerated(), 0);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Final01"});
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
    EXPECT_EQ(TopScreenName(), "GameOverScreen") << "until RETRY";
}

TEST_F(GameFlow, RestartRebuildsTheLevelAndPlaysOnWithoutALoss)
{
    GameManager& manager = Play();
    Frames(30);
    m_events.heard.clear();
    manager.RestartLevel();
    EXPECT_FALSE(manager.IsPlaying());
    Frames(3);
    // The restart passes through the usual cleaning and loading and then starts play by itself; no
    // LevelComplete or GameOver is heard.
    EXPECT_EQ(m_events.heard,
              (std::vector<std::string>{"DisableInput", "CleanScenario", "FinishedLoading", "GameStarted"}));
    EXPECT_TRUE(manager.IsPlaying()) << "play goes on in the rebuilt level";
    EXPECT_EQ(TopScreenName(), "GameScreen");
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Final01"});
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);

    // Once the level has ended, or before play, there is nothing to restart.
    manager.StartDelayedLevelComplete();
    // Cleared after the win so that its own events do not count. The 3 frames below end long
    // before the win's delay does, so an event could come only from the restart.
    m_events.heard.clear();
    manager.RestartLevel();
    Frames(3);
    EXPECT_TRUE(m_events.heard.empty());
}

// A level whose scene does not load: the player is told and plays the level before it; the stored counter stays, so
// winning moves on past the broken level and a mended one is back on the next start.
TEST_F(GameFlow, LevelThatFailsToLoadIsReportedAndThePreviousLevelIsPlayedInstead)
{
    VXGameplay::Chunks::SimpleLevels = {"Final01", "Broken", "Final03"};
    // Index 1 is the broken level, stored before the manager is created, as that is when the level
    // to build is picked.
    Tovaro::SetInt(S::PROGRESS_MANAGER_LEVEL, 1);
    platform::Node::Create("CoreUI")->AddComponent<VXCore::UI::CoreUIInterface>().m_popUpInfo.path =
        "Prefabs/Popups/PopUpInfo";
    GameManager& manager = StartGameManager();
    Frames(4);

    ASSERT_EQ(VXCore::UI::PopUpBase::NumPopupsActive(), 1);
    auto* popup = platform::FindFirstObjectOfType<VXCore::UI::PopUpInfo>();
    ASSERT_NE(popup, nullptr);
    // The message counts levels from 1, so the stored index 1 appears as level 2, followed by the
    // loader's own error with file, node and field.
    EXPECT_EQ(popup->m_bodyText->m_text, "Level 2 could not be loaded.\n\nscenes/Broken.json: node "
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

    // Completion adds to the stored counter and not to the level on screen: 1 becomes 2, which is
    // Final03, where counting from the played level 0 would lead back to the broken one.
    manager.SetLevelComplete();
    manager.CleanScenario();
    Frames(3);
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, -1), 2);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Final03"});
}

// Level 0 has no level before it to fall back on. Six frames, two more than the fallback was given
// above, leave time for a wrong attempt to show; one message and no level scene is the expected
// end state.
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

TEST_F(GameFlow, TheFirstEndOfALevelStandsAndLaterOnesAreIgnoredWithALogLine)
{
    struct Case
    {
        const char* name;
        bool winFirst;
        bool secondIsAWin;
        // The counter starts at 0 and only a winning first end adds to it, so it goes 1, 2, 2, 2
        // over the cases and the scenes follow. Reordering the cases would change the expected
        // numbers.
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
        // True means that this end was accepted and decided the level.
        EXPECT_TRUE(test.winFirst ? manager.StartDelayedLevelComplete()
                                  : manager.StartDelayedGameOver(DeathCause::BURNED));
        // Half a second, inside both the win's delay of about 3 s and the failure's of about 1 s,
        // so the second end meets a pending one.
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
        auto* start = dynamic_cast<StartScreen*>(VXUserInterface::ScreenManager::Instance()->GetCurrentScreen());
        // Play must resume here, because the next case ends the level started now.
        ASSERT_NE(start, nullptr) << TopScreenName() << " is up, not the start screen";
        start->StartGame();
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
    // 59 frames fall just short of the 1 s delay, 61 just past it.
    Frames(59);
    EXPECT_EQ(TopScreenName(), "GameScreen");
    Frames(2);
    EXPECT_EQ(TopScreenName(), "GameOverScreen");
    // One frame later the rebuild has reset Outcome(), while LastOutcome() still holds the cause.
    Frames(1);
    EXPECT_FALSE(manager.Outcome().Decided()) << "the level is being built again";
    EXPECT_EQ(manager.LastOutcome().cause, DeathCause::SPIKED) << "readable while the game-over screen is up";
}

// A delayed ending belongs to the level instance it was started for. When its delay runs out over
// another instance it only logs a line, so it neither cleans nor advances the rebuilt level.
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
    // With the 33 frames already run this makes 233, well past the 180 of the win's delay, so the
    // old sequence has had its turn.
    Frames(200);
    EXPECT_EQ(m_log->Count("Level complete dropped: its level was rebuilt or replaced meanwhile"), 1u);
    EXPECT_EQ(Heard("CleanScenario"), 0u);
    EXPECT_EQ(TopScreenName(), "GameScreen");
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, 0), 0) << "the rebuilt level was not completed";
    EXPECT_TRUE(manager.StartDelayedGameOver(DeathCause::CAUGHT)) << "the rebuilt level has its own outcome";
}
} // namespace
