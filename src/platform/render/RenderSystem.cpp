/*
 * Draws a frame of the game into the current render target: backdrop, world, UI and, in developer
 * mode, an overlay. Render runs the frame policy and DrawNow bypasses it; both end in DrawFrame,
 * which works out the camera's viewport, passes one Painter through the layers from back to front
 * and then closes the caches' frame. DrawWorld puts drawables and fluid groups into a single
 * sorted list, so that they can overlap in any order. Caches and passes last from frame to frame
 * and are released when the target changes, is forgotten or the system is destroyed.
 */
#include "RenderSystem.h"

#include "Drawable.h"
#include "ImageCache.h"
#include "Letterbox.h"
#include "Painter.h"
#include "RenderTarget.h"
#include "TextCache.h"
#include "UIPass.h"
#include "ViewTransform.h"

#include "platform/app/DeveloperMode.h"
#include "platform/app/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Camera.h"
#include "platform/time/Time.h"

#include <SDL2/SDL_image.h>
#include <algorithm>

#include <cstdio>

namespace platform
{
namespace
{
// The frame rate shown to developers follows the last dozen frames or so: steady enough to read, quick to react.
constexpr float FRAME_SMOOTHING = 0.9f, FRAME_WEIGHT = 0.1f;
// Collider outlines: triggers in yellow, solid colliders in green, both a little see-through over the level.
constexpr Color TRIGGER_OUTLINE{1.0f, 0.85f, 0.1f, 0.9f}, SOLID_OUTLINE{0.2f, 1.0f, 0.35f, 0.9f};
constexpr float OUTLINE_WIDTH = 1.5f;
// Steps round a rounded piece: its arcs read as round at any zoom a developer uses.
constexpr int ROUNDED_OUTLINE_STEPS = 24;
constexpr float DEBUG_LINE_WIDTH = 2.0f;
// The overlay's text: a 64th of the screen's height, never below a readable 10 pixels, on a dark box.
constexpr float OVERLAY_TEXT_SHARE = 64.0f;
constexpr int MIN_OVERLAY_TEXT = 10;
// The margin is in pixels; the other two are multiples of the text size. Text of size 16 gets a
// box 24 pixels high, with the text placed 18.4 below its top.
constexpr float OVERLAY_MARGIN = 6.0f, OVERLAY_LINE = 1.5f, OVERLAY_BASELINE = 1.15f;
constexpr Color OVERLAY_BOX{0.0f, 0.0f, 0.0f, 0.55f}, OVERLAY_TEXT{0.6f, 1.0f, 0.6f, 1.0f};
} // namespace

// The UI pass is built from references to the two caches, so both members have to be declared
// before it in the class.
RenderSystem::RenderSystem()
    : m_text(std::make_unique<TextCache>()), m_images(std::make_unique<ImageCache>()),
      m_ui(std::make_unique<UIPass>(*m_text, *m_images))
{
    IMG_Init(IMG_INIT_PNG);
}

RenderSystem::~RenderSystem()
{
    ReleaseResources();
    // The UI pass goes first because it was given references to both caches, and SDL_image is shut
    // down only after the image cache is gone.
    m_ui.reset();
    m_images.reset();
    m_text.reset();
    IMG_Quit();
}

RenderSystem& RenderSystem::Get()
{
    Engine& engine = Engine::Instance();
    // The module is added on first use; later calls find the existing one.
    if (RenderSystem* system = engine.GetModule<RenderSystem>())
        return *system;
    return engine.AddModule<RenderSystem>();
}

RenderSystem* RenderSystem::Find()
{
    // Unlike Get, this adds no module: the caller gets null when there is no engine or no render
    // module yet, which suits code running during shutdown.
    Engine* engine = Engine::TryInstance();
    return engine ? engine->GetModule<RenderSystem>() : nullptr;
}

TextCache& RenderSystem::Text()
{
    return *m_text;
}
ImageCache& RenderSystem::Images()
{
    return *m_images;
}

void RenderSystem::SetTarget(RenderTarget* target)
{
    // Resources are released while the old target is still current, since SDL textures belong to
    // the renderer that made them. Setting the same target again keeps the caches warm.
    if (target != m_target)
        ReleaseResources();
    m_target = target;
}

void RenderSystem::ForgetTarget(RenderTarget* target)
{
    // Forgetting a target that has already been replaced must not disturb the resources of the
    // current one.
    if (target == m_target)
    {
        ReleaseResources();
        m_target = nullptr;
    }
}

void RenderSystem::ReleaseResources()
{
    m_background.Release();
    m_cache.Release();
    m_colliderVisuals.Clear();
    // The fluid passes are dropped altogether; DrawWorld creates new ones as groups need them. The
    // caches and the UI pass stay alive and are only emptied.
    for (auto& pass : m_fluidPasses)
        pass->Release();
    m_fluidPasses.clear();
    if (m_ui)
        m_ui->Release();
    if (m_text)
        m_text->Release();
    if (m_images)
        m_images->Release();
}

void RenderSystem::Render()
{
    m_drewLastFrame = false;
    float dt = Time::unscaledDeltaTime;
    // Smoothing happens before the early returns, so skipped frames count as well. The first frame
    // seeds the average; after that, 0.020 followed by a frame of 0.010 gives 0.019.
    m_smoothedFrameSeconds =
        m_smoothedFrameSeconds <= 0.0f ? dt : m_smoothedFrameSeconds * FRAME_SMOOTHING + dt * FRAME_WEIGHT;
    if (!m_target || !m_target->Sdl())
        return;
    if (!m_drawEveryFrame && !m_frameRequested)
        return;
    // The request is cleared only once a frame is certain to be drawn, so one made without a
    // usable target stays pending.
    m_frameRequested = false;
    DrawFrame(*m_target);
    m_drewLastFrame = true;
}

void RenderSystem::SetCaching(bool caching)
{
    m_caching = caching;
    // The world cache and the UI's own cache are switched together; DrawWorld also checks
    // `m_caching` to bypass the world cache.
    m_cache.SetEnabled(caching);
    if (m_ui)
        m_ui->Cache().SetEnabled(caching);
}

void RenderSystem::DrawNow()
{
    // This ignores both the every-frame setting and the request flag, and leaves a pending request
    // for the next Render.
    if (m_target && m_target->Sdl())
    {
        DrawFrame(*m_target);
        m_drewLastFrame = true;
    }
}

void RenderSystem::DrawFrame(RenderTarget& target)
{
    SDL_Renderer* renderer = target.Sdl();
    // The counters start from zero here and are filled in as the layers are drawn, so they
    // describe this frame alone.
    m_stats = {};
    // SDL positions drawing relative to the viewport, so one left from earlier drawing would shift
    // everything below.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    const PixelRect area = target.GameArea();
    Camera* camera = Camera::Main();
    PixelRect vp{};
    if (camera)
    {
        // The viewport is worked out from the game area's size alone, then moved by the area's
        // origin to get output coordinates.
        vp = Letterbox::ViewportPixels(camera->m_rect, static_cast<int>(area.w), static_cast<int>(area.h));
        vp.x += area.x;
        vp.y += area.y;
    }
    // A software renderer pays for every pixel it clears; where the opaque backdrop covers the whole output there
    // is nothing to clear. Others clear anyway, which tiled GPUs prefer.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // All four sides must reach the edge of the output and the backdrop must be fully opaque,
    // otherwise stale pixels would show where nothing is drawn.
    const bool covered = camera && camera->m_backgroundColor.a >= 1.0f && vp.x <= 0.0f && vp.y <= 0.0f &&
                         vp.Right() >= static_cast<float>(target.Width()) &&
                         vp.Bottom() >= static_cast<float>(target.Height());
    if (!(software && covered))
    {
        SDL_Color bar = ToSdl(BAR_COLOR);
        SDL_SetRenderDrawColor(renderer, bar.r, bar.g, bar.b, 255);
        SDL_RenderClear(renderer);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    // An area under one pixel has nothing to draw into, so the frame ends here with its counters
    // at zero.
    if (area.w < 1.0f || area.h < 1.0f)
        return;
    {
        Painter painter(renderer);
        painter.SetPixels(target.Pixels());
        if (camera)
        {
            if (vp.w >= 1.0f && vp.h >= 1.0f)
            {
                // The world is clipped to the camera's viewport and can't spill on to the bars.
                // The UI below is clipped to the whole game area instead, so it may cover them.
                painter.SetClip(&vp);
                m_background.Draw(painter, vp, camera->m_backgroundColor);
                DrawWorld(painter, *camera, vp);
            }
        }
        else
        {
            painter.SetClip(&area);
            m_background.Draw(painter, area, NO_CAMERA_COLOR);
        }
        painter.SetClip(&area);
        m_ui->Draw(painter, area);
        m_stats.uiCommands = m_ui->CommandsDrawn();
        // The overlay shows counts that DrawWorld has filled in by now, so it can't be drawn any
        // earlier.
        if (DeveloperMode::Enabled())
            DrawDeveloperOverlay(painter, area);
        painter.SetClip(nullptr);
        // The batch is flushed before its triangles are counted and before the caches close their
        // frame.
        painter.Flush();
        m_stats.triangles = painter.TrianglesSubmitted();
    }
    m_text->EndFrame();
    m_ui->EndFrame();
    m_cache.EndFrame();
    m_stats.cachedDrawables = m_cache.HitsLastFrame();
}

void RenderSystem::DrawWorld(Painter& painter, Camera& camera, const PixelRect& viewport)
{
    ViewTransform view(camera, viewport);
    m_colliderVisuals.Sync();
    m_items.clear();
    // Drawables carry their pointer and a group of -1, while fluid groups carry a null pointer and
    // an index. The drawing loop tells them apart by the pointer.
    for (Drawable* d : Drawable::All())
        if (d->IsDrawn())
            m_items.push_back({d->DrawOrder(), view.Depth(d->DrawPosition()), d->DrawSequence(), d, -1});

    // Fluids of one sorting order are drawn as one surface, so two liquids meeting blend at the border.
    m_fluidGroups.clear();
    std::vector<FluidDrawSource*> sources;
    for (FluidDrawSource* s : FluidDrawSource::All())
        if (s->IsFluidDrawn() && s->Count() > 0)
            sources.push_back(s);
    // Sorting brings equal sorting orders next to each other, so the loop below needs to compare
    // only with the latest group. Orders 2, 0, 2 become 0, 2, 2 and form two groups.
    std::stable_sort(sources.begin(), sources.end(), [](const FluidDrawSource* a, const FluidDrawSource* b) {
        if (a->FluidSortingOrder() != b->FluidSortingOrder())
            return a->FluidSortingOrder() < b->FluidSortingOrder();
        return a->FluidSequence() < b->FluidSequence();
    });
    for (FluidDrawSource* s : sources)
    {
        if (m_fluidGroups.empty() || m_fluidGroups.back().front()->FluidSortingOrder() != s->FluidSortingOrder())
        {
            m_fluidGroups.emplace_back();
            // The first source in a group, the one with the lowest sequence, sets the depth and
            // the tie-break for the whole group.
            float depth = view.Depth(Vector3(0.0f, 0.0f, s->FluidDepth()));
            m_items.push_back({RenderOrder::FLUID + s->FluidSortingOrder(), depth, s->FluidSequence(), nullptr,
                               static_cast<int>(m_fluidGroups.size()) - 1});
        }
        m_fluidGroups.back().push_back(s);
    }
    // Passes are kept between frames and matched to groups by index. The pool grows on demand and
    // isn't cut back when there are fewer groups.
    while (m_fluidPasses.size() < m_fluidGroups.size())
        m_fluidPasses.push_back(std::make_unique<FluidPass>());

    // Lower orders first; within an order farther first; ties in creation order, so frames are repeatable.
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order)
            return a.order < b.order;
        if (a.depth != b.depth)
            return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    DrawContext context{painter, view, Time::time};
    for (const Item& item : m_items)
    {
        if (item.drawable)
        {
            // Only the Draw part may come from the cache. DrawLive runs every frame after it, so
            // its output lies on top of the cached picture.
            if (m_caching)
                m_cache.Draw(*item.drawable, context);
            else
                item.drawable->Draw(context);
            item.drawable->DrawLive(context);
            ++m_stats.drawables;
            continue;
        }
        FluidPass& pass = *m_fluidPasses[static_cast<size_t>(item.fluidGroup)];
        const auto& group = m_fluidGroups[static_cast<size_t>(item.fluidGroup)];
        pass.Draw(painter, view, group, Time::time);
        m_stats.fluidParticles += pass.ParticlesDrawn();
    }
    // Drawn after the sorted items, these lines lie over the whole world but still under the UI,
    // which DrawFrame draws later.
    if (DeveloperMode::Enabled())
    {
        DrawColliderOutlines(painter, view);
        DrawDebugLines(painter, view);
    }
}

void RenderSystem::DrawColliderOutlines(Painter& painter, const ViewTransform& view)
{
    // Solids in green, triggers in yellow, as the physics sees them.
    std::vector<ConvexPiece> pieces;
    // Both vectors are reused from one collider to the next, to save allocations.
    std::vector<Vector2> ring;
    for (Collider* collider : FindObjectsOfType<Collider>())
    {
        if (!collider->IsEnabled())
            continue;
        pieces.clear();
        float zMin = 0.0f, zMax = 0.0f;
        collider->BuildOutline(collider->GetNode().LocalToWorldMatrix(), pieces, zMin, zMax);
        Color color = collider->m_isTrigger ? TRIGGER_OUTLINE : SOLID_OUTLINE;
        for (const ConvexPiece& piece : pieces)
        {
            ring.clear();
            if (piece.radius <= 0.0f)
                for (int i = 0; i < piece.count; ++i)
                    ring.push_back(view.ToPixels(piece.vertices[static_cast<size_t>(i)]));
            else
            {
                // Rounded pieces: the outline of the grown hull, walked round with arcs at the corners.
                const int steps = ROUNDED_OUTLINE_STEPS;
                // Steps of 15 degrees: for every direction the hull vertex furthest that way is
                // taken and pushed out by the radius. A single vertex therefore gives a circle,
                // two give a capsule, and the piece must have at least one.
                for (int k = 0; k < steps; ++k)
                {
                    float a = 2.0f * math::PI * static_cast<float>(k) / steps;
                    Vector2 dir(std::cos(a), std::sin(a));
                    Vector2 best = piece.vertices[0];
                    for (int i = 1; i < piece.count; ++i)
                        if (glm::dot(piece.vertices[static_cast<size_t>(i)], dir) > glm::dot(best, dir))
                            best = piece.vertices[static_cast<size_t>(i)];
                    ring.push_back(view.ToPixels(best + dir * piece.radius));
                }
            }
            painter.Polyline(ring, OUTLINE_WIDTH, color, true);
        }
    }
}

void RenderSystem::DrawDebugLines(Painter& painter, const ViewTransform& view)
{
    // The end points are converted to pixels first, so the lines keep their width at any zoom.
    for (const DebugDraw::Line& line : DebugDraw::Lines())
        painter.Line(view.ToPixels(line.from), view.ToPixels(line.to), DEBUG_LINE_WIDTH, line.color);
}

void RenderSystem::DrawDeveloperOverlay(Painter& painter, const PixelRect& area)
{
    char text[128];
    float fps = m_smoothedFrameSeconds > 0.0f ? 1.0f / m_smoothedFrameSeconds : 0.0f;
    std::snprintf(text, sizeof text, "%.0f fps  %d shapes  %d particles", static_cast<double>(fps), m_stats.drawables,
                  m_stats.fluidParticles);
    // An area 720 high gives text of size 11; one 480 high would give 7 and is raised to 10.
    int size = std::max(MIN_OVERLAY_TEXT, static_cast<int>(area.h / OVERLAY_TEXT_SHARE));
    // The text is measured before the box is drawn, so the box fits the numbers of this frame with
    // a margin on both sides.
    int width = m_ui->MeasureText(text, size, FontFace::BOLD);
    PixelRect box{area.x + OVERLAY_MARGIN, area.y + OVERLAY_MARGIN, static_cast<float>(width) + OVERLAY_MARGIN * 2.0f,
                  static_cast<float>(size) * OVERLAY_LINE};
    painter.FillRect(box, OVERLAY_BOX);
    m_ui->TextLine(painter, text, {box.x + OVERLAY_MARGIN, box.y + static_cast<float>(size) * OVERLAY_BASELINE}, size,
                   FontFace::BOLD, OVERLAY_TEXT);
}
} // namespace platform
