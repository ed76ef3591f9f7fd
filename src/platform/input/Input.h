#pragma once

#include "platform/math/Math.h"

#include <string>
#include <vector>

namespace platform
{
enum class KeyCode
{
    None,
    A,
    S,
    D,
    W,
    R,
    Escape,
    Space,
    Return,
    F1,
    F2,
    Count
};

// The screen the game draws to, in pixels.
struct Screen
{
    static inline int width = 540;
    static inline int height = 960;
    struct Rect
    {
        float x = 0, y = 0, width = 0, height = 0;
    };
    // The part of the screen free of notches and rounded corners; the whole screen when unknown.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& rect);
};

// Pointer and keyboard state, latched once per frame. The primary pointer is button 0.
class Input
{
  public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 MousePosition(); // pixels, origin at the bottom left
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Raw events from the window, the replay or tests; they take effect at the next latch.
    enum class PointerAction
    {
        Press,
        Move,
        Release
    };
    static void QueuePointer(PointerAction action, Vector2 pixels);
    static void QueueKey(KeyCode key, bool down);

    // True when no one will give more input: a headless run whose replay, if it has one, has fed every event.
    // What waits for a tap (a result screen) goes on by itself then, so such runs still play to their end.
    static bool Unattended()
    {
        return s_unattended;
    }
    static void SetUnattended(bool unattended)
    {
        s_unattended = unattended;
    }

    static void Latch();
    static void Reset();

  private:
    struct Event
    {
        bool pointer;
        PointerAction action;
        Vector2 position;
        KeyCode key;
        bool down;
    };
    static inline std::vector<Event> s_queue;
    static inline bool s_down = false, s_held = false, s_up = false;
    static inline bool s_unattended = false;
    static inline Vector2 s_position{0, 0};
    static inline bool s_keyHeld[static_cast<int>(KeyCode::Count)] = {};
    static inline bool s_keyDown[static_cast<int>(KeyCode::Count)] = {};
    static inline bool s_keyUp[static_cast<int>(KeyCode::Count)] = {};
};
} // namespace platform
