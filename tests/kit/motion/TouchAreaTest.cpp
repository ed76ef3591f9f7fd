/*
 * Queues presses and releases at screen positions, runs the engine and compares what the touch
 * areas raise with what is expected. Each test builds a TouchFixture, which sets up the screen,
 * the areas and a listener that collects the raised values in heard. The event and the pressed
 * flag are static and shared by both areas, so the fixture resets them at both ends.
 */
#include "kit/motion/TouchArea.h"

#include "MotionTestSupport.h"

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using VXGameplay::TouchArea;
using Press = TouchArea::PressType;

namespace
{
constexpr float DT = 1.0f / 64.0f;

// Two touch areas on a 540 x 960 screen: one in the middle, one at the top.
struct TouchFixture
{
    // Members are built in this order, before the constructor body runs. Area hangs its nodes
    // under canvas, so canvas has to stay above middle and top.
    Engine engine;
    Node* canvas = Node::Create("Canvas");
    TouchArea& middle = Area("Middle", Vector2(0, 0));
    TouchArea& top = Area("Top", Vector2(0, 700));
    std::vector<Press> heard;
    Callback<Press> listener = Callback<Press>::Lambda([this](Press press) { heard.push_back(press); });

    TouchFixture()
    {
        Screen::width = 540;
        Screen::height = 960;
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        TouchArea::s_pressed = false;
        TouchArea::Input.Subscribe(listener);
        engine.Tick(DT);
    }
    ~TouchFixture()
    {
        // The event is static and the listener captures this fixture, so it must be off the list
        // before heard is destroyed.
        TouchArea::Input.Unsubscribe(listener);
        TouchArea::s_pressed = false;
        Input::Reset();
    }

    TouchArea& Area(const char* name, Vector2 position)
    {
        Node* node = Node::Create(name, canvas);
        auto& rect = node->AddComponent<RectTransform>();
        rect.m_anchoredPosition = position;
        rect.m_sizeDelta = Vector2(200, 200);
        node->AddComponent<Image>();
        return node->AddComponent<TouchArea>();
    }

    void Pointer(Input::PointerAction action, Vector2 pixels)
    {
        Input::QueuePointer(action, pixels);
        engine.Tick(DT);
    }
};

const Vector2 MIDDLE_PIXELS(270, 480);
} // namespace

TEST(TouchArea, PressAndReleaseOnTheElementRaiseDownAndUp)
{
    TouchFixture f;
    f.Pointer(Input::PointerAction::Press, MIDDLE_PIXELS);
    EXPECT_TRUE(TouchArea::s_pressed);
    // The release lands outside the element, but the press began on it, so UP is still raised.
    f.Pointer(Input::PointerAction::Release, Vector2(10, 10));
    EXPECT_FALSE(TouchArea::s_pressed);
    EXPECT_EQ(f.heard, (std::vector<Press>{Press::DOWN, Press::UP}));

    // Presses elsewhere are not the touch area's.
    f.Pointer(Input::PointerAction::Press, Vector2(10, 10));
    f.Pointer(Input::PointerAction::Release, Vector2(10, 10));
    EXPECT_EQ(f.heard.size(), 2u);
}

TEST(TouchArea, RepairsOnlyTheFirstReleaseTheUIMissed)
{
    TouchFixture f;
    f.top.m_workInScreenTransition = true;
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        f.heard.clear();
        f.middle.GetNode().SetActive(true);
        f.Pointer(Input::PointerAction::Press, MIDDLE_PIXELS);
        // A screen transition takes the pressed element away before the release.
        f.middle.GetNode().SetActive(false);
        // The inactive element misses this release. In round 0 the flag set on the top area lets
        // UP be raised all the same, and is cleared by it. Nothing sets it again, so round 1 ends
        // with DOWN alone and the pressed flag still true.
        f.Pointer(Input::PointerAction::Release, MIDDLE_PIXELS);
        if (round == 0)
        {
            EXPECT_EQ(f.heard, (std::vector<Press>{Press::DOWN, Press::UP}));
            EXPECT_FALSE(TouchArea::s_pressed);
            EXPECT_FALSE(f.top.m_workInScreenTransition);
        }
        else
        {
            EXPECT_EQ(f.heard, (std::vector<Press>{Press::DOWN}));
            EXPECT_TRUE(TouchArea::s_pressed);
        }
    }
}
