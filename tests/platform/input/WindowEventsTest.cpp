/*
 * Feeds hand-made SDL events to the window event handler and checks what reaches the input state,
 * developer mode, and the pause and quit requests. A fake window supplies the id, the size and the
 * mapping to game coordinates. The fixture's helpers each build one event and handle it at once;
 * latching the input then makes the result visible to the queries. Input and developer mode are
 * static, so the fixture resets them between tests.
 */
#include "platform/input/WindowEvents.h"

#include "platform/app/DeveloperMode.h"
#include "platform/input/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace
{
using namespace platform;

// A 540 x 960 window whose game area fills it.
class FakeWindow final : public PointerSpace
{
  public:
    uint32_t WindowId() const override
    {
        // Must match the default id in the fixture's Window helper, or its events would count as
        // another window's.
        return 7;
    }
    Vector2 WindowSize() const override
    {
        return {540, 960};
    }
    Vector2 WindowToGame(float x, float y) const override
    {
        // SDL measures y downwards from the top and the game upwards from the bottom, so a click
        // at (100, 200) lands at (100, 760).
        return {x, 960.0f - y};
    }
};

class WindowEventsTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        Input::Reset();
    }
    void TearDown() override
    {
        Input::Reset();
        // The F1 test switches this static flag, so it is put back even if that test stops
        // halfway.
        DeveloperMode::SetEnabled(false);
    }

    // Passing SDL_TOUCH_MOUSEID as which marks an event that SDL made from a touch.
    void Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        m_events.Handle(e);
    }
    // Finger positions are fractions of the window, not pixels: (0.5, 0.25) is (270, 240) from the
    // top left, and (270, 720) in the game.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        m_events.Handle(e);
    }
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        m_events.Handle(e);
    }
    void Window(Uint8 event, Uint32 id = 7)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = id;
        m_events.Handle(e);
    }
    // One frame: what the window held back comes in, then the input is latched.
    void Latch()
    {
        // Latching comes before BeginFrame, so whatever BeginFrame hands over is seen at the next
        // latch.
        Input::Latch();
        m_events.BeginFrame();
    }
    static Vector2 Pointer()
    {
        Vector3 p = Input::MousePosition();
        return {p.x, p.y};
    }

    // Declared before m_events, which is constructed from it; members are initialised in
    // declaration order.
    FakeWindow m_window;
    WindowEvents m_events{m_window};
};

TEST_F(WindowEventsTest, LeftMouseIsThePrimaryPointerInGamePixelsFromTheBottomLeft)
{
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50, SDL_TOUCH_MOUSEID);
    Latch();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "right clicks and mouse events made from touches are not the pointer";

    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    Latch();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Pointer(), Vector2(100, 760));
    // Built by hand because motion has its own member in the SDL_Event union, while the Mouse
    // helper fills the button one.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 120;
    motion.motion.y = 260;
    m_events.Handle(motion);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 260);
    Latch();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Pointer(), Vector2(120, 700));
}

TEST_F(WindowEventsTest, AClickQuickerThanAFrameIsPressedThenReleased)
{
    // Opens the frame first, so the press and the release below both fall within it.
    m_events.BeginFrame();
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200);
    Key(SDL_KEYDOWN, SDLK_a);
    Key(SDL_KEYUP, SDLK_a);
    Input::Latch();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The release is held back for a frame; if both arrived together, the game could miss the
    // click.
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    // Lets the held release through, so this latch reports it.
    m_events.BeginFrame();
    Input::Latch();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Pointer(), Vector2(100, 760));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
}

TEST_F(WindowEventsTest, OnlyTheFirstFingerDownIsThePointer)
{
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.25f);
    // Finger 6 comes down second, so the pointer stays with finger 5 and neither its position nor
    // its lifting counts.
    Finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f);
    Latch();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Pointer(), Vector2(270, 720));
    Finger(SDL_FINGERUP, 6, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f);
    Latch();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "a second finger lifting does not end the press";
    EXPECT_EQ(Pointer(), Vector2(270, 480));
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    Latch();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // With the first finger gone, the next one down leads.
    Finger(SDL_FINGERDOWN, 6, 0.25f, 0.5f);
    Latch();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // A quarter of 540 is 135, and half of 960 is 480 from either edge.
    EXPECT_EQ(Pointer(), Vector2(135, 480));
}

TEST_F(WindowEventsTest, KeysReachTheGameAndF1SwitchesDeveloperMode)
{
    Key(SDL_KEYDOWN, SDLK_a);
    Key(SDL_KEYDOWN, SDLK_s);
    Key(SDL_KEYDOWN, SDLK_q);
    Latch();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::S));
    // A key repeat is not a new press, so the release that follows is reported at the very next
    // latch.
    Key(SDL_KEYDOWN, SDLK_a, true);
    Key(SDL_KEYUP, SDLK_a);
    Latch();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    // S was never released, so it is still held.
    EXPECT_TRUE(Input::GetKey(KeyCode::S));

    // Escape and the Android back key are both the system back button.
    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK})
    {
        Key(SDL_KEYDOWN, back);
        Latch();
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
        // Released before the next round, so that the second back key gives a fresh press too.
        Key(SDL_KEYUP, back);
        Latch();
    }
    Key(SDL_KEYDOWN, SDLK_F1);
    // Checked without latching, because F1 takes effect as soon as its event is handled.
    EXPECT_TRUE(DeveloperMode::Enabled());
    // The release must not switch anything; only the second press turns developer mode off again.
    Key(SDL_KEYUP, SDLK_F1);
    Key(SDL_KEYDOWN, SDLK_F1);
    EXPECT_FALSE(DeveloperMode::Enabled());
}

TEST_F(WindowEventsTest, FocusAndMinimisingPauseAndResumeAndClosingQuits)
{
    EXPECT_EQ(m_events.TakePauseChange(), std::nullopt);
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(m_events.TakePauseChange(), std::optional<bool>(true));
    EXPECT_EQ(m_events.TakePauseChange(), std::nullopt) << "a change is reported once";
    // Two latches, to let a release that was held back for a frame come through.
    Latch();
    Latch();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "a press held while focus goes is let go";

    // The game is already paused by the lost focus, so minimising adds no second report. Regaining
    // focus is not enough to resume while the window is minimised.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(m_events.TakePauseChange(), std::nullopt) << "still minimised";
    EXPECT_TRUE(m_events.Minimised());
    // Now the window has focus and is no longer minimised, so the resume is reported as false.
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(m_events.TakePauseChange(), std::optional<bool>(false));

    // The fake window's id is 7, so closing window 8 must not quit.
    Window(SDL_WINDOWEVENT_CLOSE, 8);
    EXPECT_FALSE(m_events.QuitRequested()) << "another window's events are not ours";
    Window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(m_events.QuitRequested());
}
} // namespace
