/*
 * Opens an SDL window with a renderer, presents its frames and converts pointer positions between
 * window points and game pixels. Open is the one place where the window and renderer are created,
 * and the destructor releases them in reverse order. Sizes are read from SDL on each call, so a
 * resize needs no notification here.
 */
#include "WindowTarget.h"

#include "Letterbox.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace platform
{
std::unique_ptr<WindowTarget> WindowTarget::Open(const std::string& title, int width, int height, std::string& error)
{
    // Turns off SDL's synthetic events, so one touch doesn't also arrive as a mouse click, or the
    // reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Keyboard focus follows the first click, so the click that focuses the window also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // From here a failed step can simply return: the destructor frees whatever exists and balances
    // the SDL_InitSubSystem above.
    std::unique_ptr<WindowTarget> target(new WindowTarget());
    target->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!target->m_window)
    {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    const char* wanted = std::getenv("PINFLOW_RENDERER");
    bool software = wanted && std::strcmp(wanted, "software") == 0;
    if (!software)
        target->m_renderer =
            SDL_CreateRenderer(target->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Still null either because software was asked for or because no accelerated renderer started.
    if (!target->m_renderer)
        target->m_renderer = SDL_CreateRenderer(target->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!target->m_renderer)
    {
        error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    // The renderer itself is asked, since the software fallback is created without requesting
    // vsync.
    if (SDL_GetRendererInfo(target->m_renderer, &info) == 0)
    {
        target->m_rendererName = info.name ? info.name : "";
        target->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    SDL_SetWindowMinimumSize(target->m_window, 90, 160);
    return target;
}

WindowTarget::~WindowTarget()
{
    // Let the render system drop its textures while the renderer still exists.
    ForgetThisTarget();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // With nothing else of SDL running, shut it down whole, which also closes its session-bus connection.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

int WindowTarget::Width() const
{
    int w = 0, h = 0;
    if (m_renderer)
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return w;
}

int WindowTarget::Height() const
{
    int w = 0, h = 0;
    if (m_renderer)
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return h;
}

uint32_t WindowTarget::WindowId() const
{
    return m_window ? SDL_GetWindowID(m_window) : 0;
}

Vector2 WindowTarget::WindowSize() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

PixelRect WindowTarget::GameArea() const
{
    return Letterbox::FitAspect(Width(), Height());
}

void WindowTarget::Present()
{
    if (m_renderer)
        SDL_RenderPresent(m_renderer);
}

Vector2 WindowTarget::WindowToGame(float x, float y) const
{
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(Width()) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(Height()) / static_cast<float>(wh) : 1.0f;
    PixelRect area = GameArea();
    // In an 800 by 600 window with 1600 by 1200 output and a 600 by 1200 area at x = 500, the
    // point (400, 100) becomes output (800, 200) and game (300, 1000). Points on the bars fall
    // outside the area and aren't clamped.
    float px = x * sx - area.x;
    float py = y * sy - area.y;
    return {px, area.h - py};
}

Vector2 WindowTarget::GameToWindow(Vector2 game) const
{
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(Width()) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(Height()) / static_cast<float>(wh) : 1.0f;
    PixelRect area = GameArea();
    // Undoes WindowToGame step by step: flip y, add the area's offset, then divide by the scale.
    return {(game.x + area.x) / sx, (area.h - game.y + area.y) / sy};
}
} // namespace platform
