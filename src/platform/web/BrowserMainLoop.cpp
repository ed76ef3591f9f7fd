#include "BrowserAutomation.h"

#include "platform/app/Log.h"
#include "platform/app/MainLoop.h"

#include <SDL2/SDL.h>

#include <emscripten/emscripten.h>
#include <utility>

namespace platform
{
namespace
{
struct LoopState
{
    MainLoop::Callbacks callbacks;
    bool running = false;
    bool suspended = false;
    bool firstFrameReported = false;
};

LoopState& State()
{
    static LoopState s_state;
    return s_state;
}

void RunOneFrame()
{
    LoopState& state = State();
    if (!state.running)
        return;
    if (!state.callbacks.frame())
    {
        state.running = false;
        emscripten_cancel_main_loop();
        if (state.callbacks.finish)
            state.callbacks.finish();
        return;
    }
    if (!state.firstFrameReported)
    {
        state.firstFrameReported = true;
        // Milliseconds since the page began to load, for the page's load-time figure.
        Log::Info("First frame drawn " + std::to_string(static_cast<long long>(emscripten_get_now())) +
                  " ms after the page began to load");
    }
}
} // namespace

void MainLoop::Run(Callbacks callbacks)
{
    LoopState& state = State();
    state.callbacks = std::move(callbacks);
    state.running = true;
    // Frames come with the display's refresh (0 = requestAnimationFrame); this call returns at once.
    emscripten_set_main_loop(RunOneFrame, 0, 0);
    EM_ASM(Module.pinflowWatchLifecycle());
    KeepBrowserAutomation();
}

bool MainLoop::ReturnsBeforeEnd()
{
    return true;
}

bool MainLoop::HostPacesFrames()
{
    return true;
}
} // namespace platform

// The page calls these from its event handlers (page.js).
extern "C"
{
    // The page was hidden or frozen (1), or shown again (0). The app hears it at once, since a hidden page may
    // get no further frames before it is closed.
    EMSCRIPTEN_KEEPALIVE void pinflow_page_suspend(int suspended)
    {
        auto& state = platform::State();
        const bool now = suspended != 0;
        if (!state.running || now == state.suspended)
            return;
        state.suspended = now;
        if (now)
            emscripten_pause_main_loop();
        if (state.callbacks.suspend)
            state.callbacks.suspend(now);
        if (!now)
            emscripten_resume_main_loop();
    }

    // The browser's back gesture: the system back button, which closes the top pop-up.
    EMSCRIPTEN_KEEPALIVE void pinflow_page_back()
    {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
        {
            SDL_Event event{};
            event.type = type;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.key.keysym.sym = SDLK_AC_BACK;
            event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
            SDL_PushEvent(&event);
        }
    }
}
