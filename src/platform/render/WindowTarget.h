#pragma once

#include "RenderTarget.h"

#include "platform/input/WindowEvents.h"
#include "platform/math/Math.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace platform
{
// A resizable desktop window drawn with SDL's accelerated renderer (vsync on), or its software renderer when
// no accelerated one starts (PINFLOW_RENDERER=software asks for it). The game area keeps the game's portrait
// aspect in the middle of the window; the rest shows bars.
class WindowTarget final : public RenderTarget, public PointerSpace
{
  public:
    // Opens the window; null with a reason when there is no display or SDL cannot start.
    static std::unique_ptr<WindowTarget> Open(const std::string& title, int width, int height, std::string& error);
    ~WindowTarget() override;
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    SDL_Renderer* Sdl() const override
    {
        return m_renderer;
    }
    int Width() const override;
    int Height() const override;
    PixelRect GameArea() const override;
    void Present() override;

    SDL_Window* Window() const
    {
        return m_window;
    }
    uint32_t WindowId() const override;
    Vector2 WindowSize() const override;
    const std::string& RendererName() const
    {
        return m_rendererName;
    }
    bool VSync() const
    {
        return m_vsync;
    }
    // Window points (as events give them) may differ from output pixels on high-density screens.
    Vector2 WindowToGame(float x, float y) const override;
    // The other way: game pixels (origin at the game area's bottom left) as a window point.
    Vector2 GameToWindow(Vector2 game) const;

  private:
    WindowTarget() = default;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::string m_rendererName;
    bool m_vsync = false;
};
} // namespace platform
