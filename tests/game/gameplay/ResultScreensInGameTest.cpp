#include "ShippedGame.h"

#include "game/flow/DeathCauseLabel.h"
#include "game/flow/GameScreens.h"
#include "game/flow/ScreenManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/Text.h"

namespace
{
std::string TopScreen()
{
    VXUserInterface::Screen* top = VXUserInterface::ScreenManager::Instance()->GetCurrentScreen();
    return top ? top->GetNode().name : "none";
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
