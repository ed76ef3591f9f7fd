#pragma once

#include "BackgroundPass.h"
#include "ColliderVisuals.h"
#include "DrawCache.h"
#include "FluidPass.h"
#include "PixelRect.h"

#include "platform/scene/Engine.h"

#include <memory>
#include <vector>

namespace platform
{
class RenderTarget;
class TextCache;
class ImageCache;
class UIPass;
class Camera;
class Drawable;
class ViewTransform;

// Counts from the last drawn frame.
struct RenderStats
{
    int drawables = 0;
    int fluidParticles = 0;
    int uiCommands = 0;
    int cachedDrawables = 0; // drawn from their cached image
    size_t triangles = 0;
};

// Draws the world and the UI into a render target at frame step 8: bars outside the game area and the camera's
// viewport, the backdrop, shapes, figures and fluids in sorting order, debug lines in developer mode, then the UI.
// Windows draw every frame; headless runs draw only the frames they ask for (screenshots). Showing the frame
// (Present) is left to the caller, so a screenshot can be read back first.
class RenderSystem final : public EngineModule
{
  public:
    static constexpr Color BAR_COLOR{0.05f, 0.055f, 0.07f, 1.0f};
    static constexpr Color NO_CAMERA_COLOR{0.19f, 0.3f, 0.47f, 1.0f};

    RenderSystem();
    ~RenderSystem() override;

    // The engine's render system, added on first use.
    static RenderSystem& Get();
    static RenderSystem* Find();

    // The target drawn into; none draws nothing. The caller keeps the target alive while it is attached.
    void SetTarget(RenderTarget* target);
    RenderTarget* Target() const
    {
        return m_target;
    }
    // Called by a target being destroyed: drops everything made for its renderer.
    void ForgetTarget(RenderTarget* target);

    void SetDrawEveryFrame(bool everyFrame)
    {
        m_drawEveryFrame = everyFrame;
    }
    bool DrawsEveryFrame() const
    {
        return m_drawEveryFrame;
    }
    // Draw at the next frame's render step even when not drawing every frame.
    void RequestFrame()
    {
        m_frameRequested = true;
    }
    // Whether the last render step drew a frame.
    bool DrewLastFrame() const
    {
        return m_drewLastFrame;
    }
    // Draws into the target at once, outside the frame loop.
    void DrawNow();

    const RenderStats& LastStats() const
    {
        return m_stats;
    }
    // Turns the draw caches of the world and the UI off and on (to compare frames drawn with and without).
    void SetCaching(bool caching);
    // The pass of the first fluid group drawn last frame (for tests).
    const FluidPass* Fluid() const
    {
        return m_fluidPasses.empty() ? nullptr : m_fluidPasses.front().get();
    }
    TextCache& Text();
    ImageCache& Images();

    void Render() override;

  private:
    void DrawFrame(RenderTarget& target);
    void DrawWorld(class Painter& painter, Camera& camera, const PixelRect& viewport);
    void DrawDebugLines(class Painter& painter, const ViewTransform& view);
    void DrawColliderOutlines(class Painter& painter, const ViewTransform& view);
    void DrawDeveloperOverlay(class Painter& painter, const PixelRect& area);
    void ReleaseResources();

    RenderTarget* m_target = nullptr;
    bool m_drawEveryFrame = true;
    bool m_frameRequested = false;
    bool m_drewLastFrame = false;
    bool m_caching = true;
    RenderStats m_stats;
    float m_smoothedFrameSeconds = 0.0f;
    BackgroundPass m_background;
    DrawCache m_cache;
    ColliderVisuals m_colliderVisuals;
    std::vector<std::unique_ptr<FluidPass>> m_fluidPasses;
    std::unique_ptr<TextCache> m_text;
    std::unique_ptr<ImageCache> m_images;
    std::unique_ptr<UIPass> m_ui;

    struct Item
    {
        int order;
        float depth;
        uint64_t sequence;
        Drawable* drawable;
        int fluidGroup; // -1 for drawables
    };
    std::vector<Item> m_items;
    std::vector<std::vector<FluidDrawSource*>> m_fluidGroups;
};
} // namespace platform
