/*
 * Plays the game through taps and drags: it moves to a level, opens the level map from the start
 * screen and checks which cells open, what a picked level does and how the grid scrolls. The
 * helpers read the screen on top and the name of the loaded level's node, so the tests compare
 * what the player would see with the level list and the stored counter.
 */
#include "ShippedGame.h"

#include "game/flow/Chunks.h"
#include "game/flow/Level.h"
#include "game/flow/LevelCell.h"
#include "game/flow/LevelSelectScreen.h"
#include "game/flow/ScreenManager.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace
{
class LevelMap : public ShippedGame
{
  protected:
    // The level list is static and the drag test lengthens it, so it is put back for the tests
    // that follow.
    void TearDown() override
    {
        ShippedGame::TearDown();
        VXGameplay::Chunks::RestoreShipped();
    }
    // Null when another kind of screen is on top, so a test has to be sure the map is open before
    // using the result.
    static LevelSelectScreen* Map()
    {
        return dynamic_cast<LevelSelectScreen*>(VXUserInterface::ScreenManager::Instance()->GetCurrentScreen());
    }
    static std::string TopScreen()
    {
        auto* top = VXUserInterface::ScreenManager::Instance()->GetCurrentScreen();
        return top ? top->TypeName() : std::string();
    }
    static std::string LevelScene()
    {
        const Level* level = GameManager::Instance()->GetLevel();
        return level ? level->GetNode().name : std::string();
    }
    // Each pointer event gets a tick of its own, so the move is seen as a gradual drag and not as
    // one jump. With 10 steps over 150 units the pointer moves 15 units a tick, and the last move
    // lands on the release point.
    void Drag(platform::Vector2 from, platform::Vector2 to, int steps)
    {
        platform::Input::QueuePointer(platform::Input::PointerAction::Press, from);
        Tick();
        for (int i = 1; i <= steps; ++i)
        {
            platform::Input::QueuePointer(platform::Input::PointerAction::Move,
                                          from + (to - from) * (float(i) / steps));
            Tick();
        }
        platform::Input::QueuePointer(platform::Input::PointerAction::Release, to);
        Tick();
    }
};
} // namespace

// The counter and the cells count from 0, the names from 1. With counter 5 the cells 0 to 5 are
// open, cell 5 has the marker, and "Level8" is index 7 and locked.
TEST_F(LevelMap, OpensLevelsUpToTheFurthestReachedAndMarksIt)
{
    GoToLevel(5);
    Tap("LevelsButton");
    ASSERT_NE(Map(), nullptr);
    const auto& cells = Map()->Cells();
    ASSERT_EQ(cells.size(), VXGameplay::Chunks::SimpleLevels.size());
    for (size_t i = 0; i < cells.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->Reached(), i <= 5);
        EXPECT_EQ(cells[i]->m_currentMarker->ActiveSelf(), i == 5);
        EXPECT_EQ(cells[i]->m_lock->ActiveSelf(), i > 5);
    }
    Tap("Level8");
    EXPECT_EQ(TopScreen(), "LevelSelectScreen") << "a locked level does not open";
    Tap("BackButton");
    EXPECT_EQ(TopScreen(), "StartScreen");
    EXPECT_EQ(LevelScene(), VXGameplay::Chunks::SimpleLevels[5]) << "the level shown before is still there";
}

// "Level3" is index 2, so its win leads to index 3, while the stored counter stays at 5.
TEST_F(LevelMap, APickedLevelIsPlayedAndItsWinLeadsOnWithoutMovingTheCounter)
{
    GoToLevel(5);
    Tap("LevelsButton");
    Tap("Level3");
    EXPECT_EQ(TopScreen(), "StartScreen");
    Tick(5);
    EXPECT_EQ(LevelScene(), VXGameplay::Chunks::SimpleLevels[2]);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 5);

    Tap("PlayButton");
    ASSERT_TRUE(GameManager::Instance()->StartDelayedLevelComplete());
    // Turns the delay into ticks, with 0.2 s on top so that rounding down can't stop short of the
    // completion.
    Tick(static_cast<int>((GameManager::GAME_COMPLETE_DELAY + 0.2f) / DT));
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 5) << "the furthest level reached stays stored";
    EXPECT_EQ(LevelScene(), VXGameplay::Chunks::SimpleLevels[3]) << "the level after the one replayed";
}

TEST_F(LevelMap, ADragScrollsTheGridAndPlaysNothing)
{
    // More levels than a screen holds, whatever the list ships with.
    const std::vector<std::string> shipped = VXGameplay::Chunks::SimpleLevels;
    // The list must be long enough before the map is opened, as the map has one cell for each
    // entry.
    while (VXGameplay::Chunks::SimpleLevels.size() < 48)
        VXGameplay::Chunks::SimpleLevels.push_back(shipped.back());
    GoToLevel(3);
    Tap("LevelsButton");
    platform::ScrollRect* scroll = Map()->m_scroll.Get();
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->MaxOffset(), 0.0f);
    const float before = scroll->Offset();
    // Up from the first cell: the grid follows the finger and the release over a cell plays nothing.
    const platform::UIRect first = Map()->Cells()[0]->GetComponent<platform::RectTransform>()->ScreenRect();
    // Starts at the centre of an open level's cell, where a plain tap would start that level.
    const platform::Vector2 start(first.x + first.width * 0.5f, first.y + first.height * 0.5f);
    Drag(start, start + platform::Vector2(0.0f, 150.0f), 10);
    EXPECT_GT(scroll->Offset(), before);
    EXPECT_EQ(TopScreen(), "LevelSelectScreen");
    // The drag may not take the grid past its end.
    EXPECT_LE(scroll->Offset(), scroll->MaxOffset());
}
