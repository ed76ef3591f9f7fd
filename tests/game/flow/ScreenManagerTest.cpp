/*
 * Exercises the stack of screens: pushing, replacing and popping, and what happens when a template
 * cannot be used. The newest screen is the current one and the screens it covers are switched off
 * but stay on the stack. Removed screens are hidden at once and destroyed at the end of the frame,
 * so the tests hold them through weak handles and tick a frame before expecting them gone.
 */
#include "FlowTestScene.h"

#include "game/flow/GameScreens.h"
#include "platform/app/Log.h"

using VXUserInterface::Screen;
using VXUserInterface::ScreenManager;

namespace
{
const std::string kStart = "Prefabs/Screens/StartScreen";
const std::string kGame = "Prefabs/Screens/GameScreen";
// The end-of-level screens drive the game loop when created, so the stack is exercised with the quiet ones.
const std::string kLevelComplete = "Prefabs/Screens/LevelCompleteScreen";
const std::string kSelect = "Prefabs/Screens/LevelSelectScreen";

class ScreenStack : public FlowTestScene
{
  protected:
    // The canvas has to be handed over before the first push, because new screens are created
    // under it. The tests go through here for that reason instead of calling Instance()
    // themselves.
    ScreenManager& Stack()
    {
        ScreenManager* stack = ScreenManager::Instance();
        stack->SetRootCanvas(m_canvas);
        return *stack;
    }
};

TEST_F(ScreenStack, PushOntoEmptyStackShowsOneScreen)
{
    ScreenManager& stack = Stack();
    EXPECT_EQ(stack.GetCurrentScreen(), nullptr);
    Screen* start = stack.PushScreen(kStart, false);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(stack.GetScreenStackCount(), 1);
    EXPECT_EQ(stack.GetCurrentScreen(), start);
    EXPECT_EQ(start->GetNode().Parent(), m_canvasNode);
    EXPECT_TRUE(start->GetNode().ActiveSelf());
}

TEST_F(ScreenStack, PushBehindTakesTheOldSiblingIndexAndStillHidesTheOldScreen)
{
    ScreenManager& stack = Stack();
    // Another child on the canvas lets the test tell a screen that takes the old one's index from
    // one that simply goes first.
    platform::Node::Create("Backdrop")->SetParent(m_canvasNode, false);
    Screen* start = stack.PushScreen(kStart, false);
    // Read before the second push, which moves the old screen along by inserting the new one in
    // its place.
    const size_t startIndex = start->GetNode().SiblingIndex();
    Screen* game = stack.PushScreen(kGame, true);
    EXPECT_EQ(game->GetNode().SiblingIndex(), startIndex);
    EXPECT_GT(start->GetNode().SiblingIndex(), game->GetNode().SiblingIndex()) << "drawn behind the old screen";
    EXPECT_FALSE(start->GetNode().ActiveSelf());
    EXPECT_EQ(stack.GetCurrentScreen(), game);
}

TEST_F(ScreenStack, ReplaceAllOnThreeLeavesOnlyTheNewScreenAndDestroysTheOldAtFrameEnd)
{
    ScreenManager& stack = Stack();
    // Weak handles, because raw pointers would dangle after the frame that destroys these screens.
    std::vector<platform::Weak<Screen>> old = {stack.PushScreen(kStart, false), stack.PushScreen(kGame, false),
                                               stack.PushScreen(kLevelComplete, false)};
    platform::Weak<Screen> fresh = stack.ReplaceAllScreens(kSelect);
    EXPECT_EQ(stack.GetScreenStackCount(), 1);
    EXPECT_EQ(stack.GetCurrentScreen(), fresh.Get());
    for (auto& screen : old)
        ASSERT_TRUE(screen) << "still alive within the frame";
    EXPECT_FALSE(old[2]->GetNode().ActiveSelf());
    Frames(1);
    for (auto& screen : old)
        EXPECT_FALSE(screen);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->GetNode().ActiveSelf());
}

TEST_F(ScreenStack, ReplaceAtStackLevelCutsTheStackDown)
{
    ScreenManager& stack = Stack();
    Screen* start = stack.PushScreen(kStart, false);
    stack.PushScreen(kGame, false);
    stack.PushScreen(kLevelComplete, false);
    // Levels count from 0 at the bottom, so level 1 is the game screen. It and the screen above it
    // go, and the new one takes their place: 3 screens become 2.
    Screen* select = stack.ReplaceScreenAtStackLevel(platform::TemplateRef{kSelect}, 1);
    ASSERT_EQ(stack.GetScreenStackCount(), 2);
    EXPECT_EQ(stack.GetScreenStack()[0].Get(), start);
    EXPECT_EQ(stack.GetCurrentScreen(), select);
}

TEST_F(ScreenStack, PopShowsTheUncoveredScreenAndKeepsTheLastOne)
{
    ScreenManager& stack = Stack();
    Screen* start = stack.PushScreen(kStart, false);
    platform::Weak<Screen> game = stack.PushScreen(kGame, false);
    stack.PopScreen();
    EXPECT_EQ(stack.GetCurrentScreen(), start);
    EXPECT_TRUE(start->GetNode().ActiveSelf());
    EXPECT_FALSE(game->GetNode().ActiveSelf());
    Frames(1);
    EXPECT_FALSE(game);

    auto log = std::make_shared<platform::CaptureLogSink>();
    platform::Log::AddSink(log);
    // Only one screen is left, so this pop is refused with a log line; otherwise the player would
    // face an empty canvas.
    stack.PopScreen();
    platform::Log::RemoveSink(log);
    EXPECT_EQ(stack.GetCurrentScreen(), start);
    EXPECT_TRUE(start->GetNode().ActiveSelf());
    EXPECT_TRUE(log->Contains("at least two screens"));
}

TEST_F(ScreenStack, BrokenTemplatesLeaveTheStackAsItWas)
{
    ScreenManager& stack = Stack();
    Screen* start = stack.PushScreen(kStart, false);
    // Counted before the failing calls, to catch an instance that was created, found to have no
    // Screen and then left behind.
    const size_t children = m_canvasNode->Children().size();
    auto log = std::make_shared<platform::CaptureLogSink>();
    platform::Log::AddSink(log);
    EXPECT_EQ(stack.PushScreen("Prefabs/Screens/Missing", false), nullptr);
    EXPECT_EQ(stack.ReplaceScreen("Prefabs/Plain", false), nullptr);
    // The new screen has to prove usable before the old ones are dropped, or this call would empty
    // the stack.
    EXPECT_EQ(stack.ReplaceAllScreens("Prefabs/Plain"), nullptr);
    platform::Log::RemoveSink(log);
    EXPECT_TRUE(log->Contains("has no Screen component"));
    EXPECT_EQ(stack.GetScreenStackCount(), 1);
    EXPECT_EQ(stack.GetCurrentScreen(), start);
    EXPECT_TRUE(start->GetNode().ActiveSelf());
    EXPECT_EQ(m_canvasNode->Children().size(), children) << "no half-made screen is left under the canvas";
}
} // namespace
