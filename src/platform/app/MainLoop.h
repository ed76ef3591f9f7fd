#pragma once

#include <functional>

namespace platform
{
// The app's frame loop, run by whoever drives frames. On the desktop the loop runs inside Run, frame after frame,
// and Run returns when it ends. In the browser the page calls one frame per display refresh: Run hands the loop to
// the page and returns at once, and the app lives on after main has returned. Main thread only.
class MainLoop
{
  public:
    struct Callbacks
    {
        // One frame; returning false ends the loop.
        std::function<bool()> frame;
        // After the last frame.
        std::function<void()> finish;
        // The host stops calling frames for a while (true: a hidden page) or starts again (false). Called at once,
        // between frames, so the app can pause and save before it may be gone.
        std::function<void(bool suspended)> suspend;
    };

    static void Run(Callbacks callbacks);

    // Whether Run returns before the loop has ended, so that what the loop uses must outlive the caller.
    static bool ReturnsBeforeEnd();
    // Whether the host already paces frames to the display, so the app must not wait between them.
    static bool HostPacesFrames();
};
} // namespace platform
