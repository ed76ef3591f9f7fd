#include "ShippedGame.h"

#include "game/flow/DeathCauseLabel.h"
#include "game/flow/GameScreens.h"
#include "game/flow/ScreenManager.h"
#include "kit/progression/SimpleBank.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace
{
std::string TopScreen()
{
    VXUserInterface::Screen* top = VXUserInterface::ScreenManager::Instance()->GetCurrentScreen();
    return top ? top->GetNode().name : "none";
}

// What the coin counter on the top screen shows.
std::string CounterOnTop()
{
    VXUserInterface::Screen* top = VXUserInterface::ScreenManager::Instance()->GetCurrentScreen();
    platform::Node* label = top ? top->GetNode().Find("TopBar/CoinCounter/CoinLabel") : nullptr;
    return label ? label->GetComponent<platform::Text>()->GetText() : "no counter";
}
} // namespace

// The game-over screen says how the level was lost, and RETRY leads back to the start screen of the same level.
TEST_F(ShippedGame, TheGameOverScreenNamesTheCauseOfEachLoss)
{
    const std::pair<DeathCause, const char*> causes[] = {{DeathCause::BURNED, "Burned!"},
                                                         {DeathCause::DROWNED, "Drowned!"},
                                                         {DeathCause::CAUGHT, "Caught!"},
                                                         {DeathCause::SPIKED, "Spiked!"},
                                                         {DeathCause::BLOWN_UP, "Blown up!"}};
    for (const auto& [cause, words] : causes)
    {
        SCOPED_TRACE(words);
        Tap("PlayButton");
        ASSERT_TRUE(GameManager::Instance()->StartDelayedGameOver(cause));
        Tick(62);
        ASSERT_EQ(TopScreen(), "GameOverScreen");
        platform::Node* label = platform::Node::FindByName("Cause");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<platform::Text>()->GetText(), words);
        Tick(60);
        Tap("RetryButton");
        EXPECT_EQ(TopScreen(), "StartScreen");
        EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
    }
    EXPECT_EQ(DeathCauseLabel::Words(DeathCause::NONE), "Try again!");
}

// A screen made during a frame is drawn before anything on it starts. From that first frame the game screen's coin
// counter shows the balance (not the "0" of its template), and the level-complete screen's the balance before the
// win, which then counts up as the coins land.
TEST_F(ShippedGame, CoinCountersShowTheirFigureFromTheFrameTheirScreenAppears)
{
    VXGameplay::SimpleBank::Instance()->OverrideMoney(30);
    Tick(60);
    const auto tickUntilShown = [this](const std::string& screen, int frames) {
        for (int i = 0; i < frames && TopScreen() != screen; ++i)
            Tick();
        return TopScreen() == screen;
    };
    const std::optional<platform::Vector2> play = platform::Replay::ResolveTarget("PlayButton");
    ASSERT_TRUE(play.has_value()) << TopScreen();
    platform::Input::QueuePointer(platform::Input::PointerAction::Press, *play);
    Tick();
    platform::Input::QueuePointer(platform::Input::PointerAction::Release, *play);
    ASSERT_TRUE(tickUntilShown("GameScreen", 5));
    EXPECT_EQ(CounterOnTop(), "30");

    ASSERT_TRUE(GameManager::Instance()->StartDelayedLevelComplete());
    ASSERT_TRUE(tickUntilShown("LevelCompleteScreen", 240));
    EXPECT_EQ(CounterOnTop(), "30");
    Tick(2);
    EXPECT_EQ(CounterOnTop(), "30") << "held until the coins land";
    Tick(180);
    EXPECT_EQ(CounterOnTop(), "40");
}
