/*
 * SDL events are drained once a frame and become pointer and key calls on Input, plus flags for
 * quitting and pausing. Pump first lets BeginFrame queue what the previous frame held back, then
 * gives each waiting event to Handle, which filters it and passes it to Pointer, to WindowEvent or
 * straight to Input. The press flags and the two held lists link one frame to the next, so
 * BeginFrame has to run before that frame's events. Pausing is kept as flags, which
 * TakePauseChange compares with what it last reported.
 */
#include "WindowEvents.h"

#include "platform/app/DeveloperMode.h"
#include "platform/app/Log.h"

#include <SDL2/SDL.h>

#include <cmath>

namespace platform
{
namespace
{
// Names for the developer log; every key KeyFor can return, apart from None, has one here.
const char* KeyName(KeyCode key)
{
    switch (key)
    {
    case KeyCode::A:
        return "A";
    case KeyCode::S:
        return "S";
    case KeyCode::D:
        return "D";
    case KeyCode::W:
        return "W";
    case KeyCode::R:
        return "R";
    case KeyCode::Escape:
        return "Escape";
    case KeyCode::Space:
        return "Space";
    case KeyCode::Return:
        return "Return";
    case KeyCode::F1:
        return "F1";
    case KeyCode::F2:
        return "F2";
    default:
        return "?";
    }
}
} // namespace

// Only a reference is kept, so the PointerSpace must outlive this object.
WindowEvents::WindowEvents(const PointerSpace& window) : m_window(window)
{
}

KeyCode WindowEvents::KeyFor(int32_t sdlKeycode)
{
    switch (sdlKeycode)
    {
    case SDLK_a:
        return KeyCode::A;
    case SDLK_s:
        return KeyCode::S;
    case SDLK_d:
        return KeyCode::D;
    case SDLK_w:
        return KeyCode::W;
    case SDLK_r:
        return KeyCode::R;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_F1:
        return KeyCode::F1;
    case SDLK_F2:
        return KeyCode::F2;
    // None makes Handle drop the event before the key is used as an array index.
    default:
        return KeyCode::None;
    }
}

void WindowEvents::BeginFrame()
{
    // Cleared before new events are read, so the release of a press from an earlier frame passes
    // straight through.
    m_pressedThisFrame = false;
    for (bool& down : m_keyDownThisFrame)
        down = false;
    for (const auto& [action, at] : m_heldPointer)
        Input::QueuePointer(action, at);
    m_heldPointer.clear();
    for (KeyCode key : m_heldKeyUps)
        Input::QueueKey(key, false);
    m_heldKeyUps.clear();
}

void WindowEvents::Pump()
{
    BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
}

// Handles at most one event and does not start a frame, so the press flags and held lists carry on
// as they were.
void WindowEvents::WaitForEvent(int timeoutMilliseconds)
{
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMilliseconds))
        Handle(event);
}

void WindowEvents::Pointer(Input::PointerAction action, float windowX, float windowY)
{
    Vector2 game = m_window.WindowToGame(windowX, windowY);
    // Developers see where presses land in game pixels, to place UI and check touch input.
    if (action != Input::PointerAction::Move && DeveloperMode::Enabled())
        Log::Info(std::string(action == Input::PointerAction::Press ? "Press at " : "Release at ") +
                  std::to_string(std::lround(game.x)) + ", " + std::to_string(std::lround(game.y)));
    // Once something is held back, what follows waits behind it, so the order stays.
    if (!m_heldPointer.empty() || (action == Input::PointerAction::Release && m_pressedThisFrame))
    {
        // With a press, release and move in one frame, only the press is queued at once; the other
        // two wait here, already in game pixels, for BeginFrame to queue in that order.
        m_heldPointer.emplace_back(action, game);
        return;
    }
    if (action == Input::PointerAction::Press)
        m_pressedThisFrame = true;
    Input::QueuePointer(action, game);
}

void WindowEvents::Handle(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID == m_window.WindowId())
            WindowEvent(event.window);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Fingers are read as touches; the mouse events SDL makes from them would press twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || m_primaryFinger)
            break;
        // While the button is held, a finger touching down does not become the pointer, just as a
        // primary finger shuts out the mouse.
        m_mouseHeld = event.type == SDL_MOUSEBUTTONDOWN;
        Pointer(m_mouseHeld ? Input::PointerAction::Press : Input::PointerAction::Release,
                static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || m_primaryFinger)
            break;
        Pointer(Input::PointerAction::Move, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only the first finger down is the pointer, until it lifts.
        if (event.type == SDL_FINGERDOWN && !m_primaryFinger && !m_mouseHeld)
            m_primaryFinger = event.tfinger.fingerId;
        if (!m_primaryFinger || *m_primaryFinger != event.tfinger.fingerId)
            break;
        Vector2 size = m_window.WindowSize();
        // SDL gives touch positions as fractions of the window: 0.5 across a window 800 wide
        // becomes 400, the units mouse events use.
        float x = event.tfinger.x * size.x, y = event.tfinger.y * size.y;
        Input::PointerAction action = event.type == SDL_FINGERDOWN ? Input::PointerAction::Press
                                      : event.type == SDL_FINGERUP ? Input::PointerAction::Release
                                                                   : Input::PointerAction::Move;
        Pointer(action, x, y);
        // Cleared only after the lift has passed the id check and been sent on; the next finger
        // down can then take over.
        if (event.type == SDL_FINGERUP)
            m_primaryFinger.reset();
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped, so a key held down counts as one press.
        if (event.key.repeat)
            break;
        KeyCode key = KeyFor(event.key.keysym.sym);
        if (key == KeyCode::None)
            break;
        bool down = event.type == SDL_KEYDOWN;
        // The switch comes before the log line, so the F1 press that turns the mode on is logged
        // and the one that turns it off is not. F1 still goes on to Input.
        if (key == KeyCode::F1 && down)
        {
            DeveloperMode::SetEnabled(!DeveloperMode::Enabled());
            Log::Info(DeveloperMode::Enabled() ? "Developer mode on" : "Developer mode off");
        }
        if (DeveloperMode::Enabled())
            Log::Info(std::string("Key ") + KeyName(key) + (down ? " down" : " up"));
        int index = static_cast<int>(key);
        if (down)
            m_keyDownThisFrame[index] = true;
        else if (m_keyDownThisFrame[index])
        {
            m_heldKeyUps.push_back(key);
            break;
        }
        Input::QueueKey(key, down);
        break;
    }
    default:
        break;
    }
}

void WindowEvents::WindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_focusLost = true;
        // A press cannot end while the window is away; let it go rather than leave it stuck.
        if ((m_mouseHeld || m_primaryFinger) && m_heldPointer.empty())
        {
            // The window event carries no position, so the release reuses the one Input has.
            Vector3 at = Input::MousePosition();
            Input::QueuePointer(Input::PointerAction::Release, {at.x, at.y});
            m_mouseHeld = false;
            m_primaryFinger.reset();
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_focusLost = false;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // Kept apart from focus: a window that lost focus and was minimised stays paused after it
        // is restored, until focus returns too.
        m_minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        m_minimised = false;
        break;
    default:
        break;
    }
}

std::optional<bool> WindowEvents::TakePauseChange()
{
    // Compares with the last reported state, so a pause and resume between two calls yields
    // nothing.
    bool paused = Paused();
    if (paused == m_reportedPaused)
        return std::nullopt;
    m_reportedPaused = paused;
    return paused;
}
} // namespace platform
