#pragma once

#include "platform/input/Input.h"

#include <cstdint>
#include <optional>
#include <vector>

union SDL_Event;
struct SDL_WindowEvent;

namespace platform
{
// Where window events land: the window's id, its size in the units events use, and the game pixel under a point.
class PointerSpace
{
  public:
    virtual ~PointerSpace() = default;
    virtual uint32_t WindowId() const = 0;
    virtual Vector2 WindowSize() const = 0;
    // A point of the window as game pixels with the origin at the game area's bottom left.
    virtual Vector2 WindowToGame(float x, float y) const = 0;
};

// Turns the window's events into the game's: the left mouse button and the first finger down are the primary
// pointer (game pixels, origin at the bottom left), keys go to Input (Escape and the Android back key are the
// system back button), F1 switches developer mode, losing focus or minimising pauses the app and getting
// them back resumes it, and closing the window asks the app to quit.
class WindowEvents
{
  public:
    explicit WindowEvents(const PointerSpace& window);

    // Once a frame: starts the frame (BeginFrame), then reads every waiting event.
    void Pump();
    // Hands on what was held back last frame. A click or key tap quicker than a frame would reach the game with
    // its press and release in one frame, and code that asks "released?" before "pressed?" would lose it; so a
    // release that follows its press within one frame is held back to the next.
    void BeginFrame();
    // Handles one event (tests feed synthetic ones).
    void Handle(const SDL_Event& event);

    bool QuitRequested() const
    {
        return m_quit;
    }
    bool Paused() const
    {
        return m_focusLost || m_minimised;
    }
    bool Minimised() const
    {
        return m_minimised;
    }
    // The paused state when it changed since the last call; nothing otherwise.
    std::optional<bool> TakePauseChange();

    // Sleeps until an event arrives or the time runs out (while minimised, nothing is drawn).
    void WaitForEvent(int timeoutMilliseconds);

    // The game's key for an SDL key code; None for keys the game does not read.
    static KeyCode KeyFor(int32_t sdlKeycode);

  private:
    void Pointer(Input::PointerAction action, float windowX, float windowY);
    void WindowEvent(const SDL_WindowEvent& event);

    const PointerSpace& m_window;
    bool m_quit = false;
    bool m_focusLost = false;
    bool m_minimised = false;
    bool m_reportedPaused = false;
    bool m_mouseHeld = false;
    std::optional<int64_t> m_primaryFinger;
    bool m_pressedThisFrame = false;
    // Pointer events held back to the next frame, from a release that followed its press; game pixels.
    std::vector<std::pair<Input::PointerAction, Vector2>> m_heldPointer;
    bool m_keyDownThisFrame[static_cast<int>(KeyCode::Count)] = {};
    std::vector<KeyCode> m_heldKeyUps;
};
} // namespace platform
