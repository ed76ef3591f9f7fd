/*
 * Draws the same scenes with the render cache off and on and compares the images pixel by pixel,
 * since a cached frame must equal a freshly drawn one in every bit. One test plays a fixed script
 * of small moves twice and pairs the frames up, the other destroys a cached shape and makes a near
 * twin of it. The cache switch belongs to the shared RenderSystem, so both tests leave it on when
 * they end.
 */
#include "RenderTestSupport.h"

#include "platform/render/ShapeRenderer.h"

#include <functional>
#include <vector>

namespace
{
using namespace render_test;

using DrawCacheTest = RenderScene;

std::vector<uint32_t> Frame(const OffscreenTarget& target)
{
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(WIDTH * HEIGHT));
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            pixels.push_back(target.ReadPixel(x, y));
    return pixels;
}

// The count stops at the end of the shorter image, so a difference in length goes unseen; the
// callers compare frames of WIDTH * HEIGHT pixels.
int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

ShapeRenderer& AddShape(const std::string& name, ShapeStyle style, ShapeKind kind, Vector3 position)
{
    Node* node = Node::Create(name);
    node->SetPosition(position);
    ShapeRenderer& shape = node->AddComponent<ShapeRenderer>();
    shape.m_style = style;
    shape.m_shape = kind;
    shape.m_size = {1.7f, 0.9f};
    shape.m_radius = 0.6f;
    return shape;
}

// Shapes whose soft shadows, outlines and feathered edges overlap, so pixels take several translucent layers.
std::vector<ShapeRenderer*> Crowd()
{
    std::vector<ShapeRenderer*> crowd;
    crowd.push_back(&AddShape("Wall", ShapeStyle::WALL, ShapeKind::BOX, {-0.31f, -1.07f, 0.0f}));
    crowd.push_back(&AddShape("Rock", ShapeStyle::ROCK, ShapeKind::CIRCLE, {0.43f, -0.71f, 0.0f}));
    crowd.push_back(&AddShape("Door", ShapeStyle::DOOR, ShapeKind::BOX, {0.12f, 0.53f, 0.0f}));
    ShapeRenderer& faded = AddShape("Faded", ShapeStyle::PLAIN, ShapeKind::CAPSULE, {-0.2f, -0.4f, 0.0f});
    faded.m_color = {0.2f, 0.4f, 0.9f, 0.6f};
    faded.m_opacity = 0.7f;
    crowd.push_back(&faded);
    return crowd;
}

// Frames of a shape that rests, moves by about a pixel, by a fraction of one, turns a hair, rests again.
struct Step
{
    Vector3 move;
    float turnDegrees;
    int frames;
};
// At 96 pixels to a world unit, 1 / 96 is one pixel and 0.3 / 96 is 0.3 of one. Moves and turns
// add up, so the 0.001 degrees of the fourth step still hold in the last two. The script comes to
// 20 frames.
const Step STEPS[] = {
    {{0.0f, 0.0f, 0.0f}, 0.0f, 4},
    {{1.0f / 96.0f, 0.0f, 0.0f}, 0.0f, 3},
    {{0.0f, 0.3f / 96.0f, 0.0f}, 0.0f, 4},
    {{0.0f, 0.0f, 0.0f}, 0.001f, 4},
    {{-0.7f / 96.0f, 2.0f / 96.0f, 0.0f}, 0.0f, 1},
    {{0.0f, 0.0f, 0.0f}, 0.0f, 4},
};

std::vector<std::vector<uint32_t>> PlaySteps(ShapeRenderer& mover, int& hits, const std::function<void()>& draw,
                                             const OffscreenTarget& target)
{
    std::vector<std::vector<uint32_t>> frames;
    const Vector3 start = mover.GetNode().Position();
    mover.GetNode().SetPosition(start);
    mover.GetNode().SetEulerAngles({0, 0, 0});
    float angle = 0.0f;
    // Reset on each call, so the count left to the caller belongs to the last run alone, here the
    // one with caching on.
    hits = 0;
    for (const Step& step : STEPS)
    {
        mover.GetNode().SetPosition(mover.GetNode().Position() + step.move);
        angle += step.turnDegrees;
        mover.GetNode().SetEulerAngles({0, 0, angle});
        for (int i = 0; i < step.frames; ++i)
        {
            draw();
            hits += RenderSystem::Get().LastStats().cachedDrawables;
            frames.push_back(Frame(target));
        }
    }
    // Going back to the saved position instead of undoing the moves leaves no rounding behind, so
    // the next run starts from exactly the same place. The angle is cleared at the start of a run.
    mover.GetNode().SetPosition(start);
    return frames;
}

TEST_F(DrawCacheTest, FramesAreTheSameBitForBitWithTheCacheAndWithout)
{
    MakeCamera();
    std::vector<ShapeRenderer*> crowd = Crowd();
    ShapeRenderer& mover = *crowd[1];
    RenderSystem& render = RenderSystem::Get();
    auto draw = [this] { Draw(); };

    int hits = 0;
    render.SetCaching(false);
    const auto fresh = PlaySteps(mover, hits, draw, *m_target);
    render.SetCaching(true);
    const auto cached = PlaySteps(mover, hits, draw, *m_target);

    // The still shapes are drawn from the cache from the third frame on, the resting mover too once it settles.
    EXPECT_GT(hits, 40);
    ASSERT_EQ(fresh.size(), cached.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(Differing(fresh[i], cached[i]), 0) << "frame " << i;
}

TEST_F(DrawCacheTest, AShapeMadeWhereAFreedOneLivedDrawsAsItself)
{
    MakeCamera();
    RenderSystem& render = RenderSystem::Get();
    ShapeRenderer* first = &AddShape("First", ShapeStyle::ROCK, ShapeKind::CIRCLE, {0.25f, 0.0f, 0.0f});
    for (int i = 0; i < 4; ++i)
        Draw();
    // Without a cached image at this point there would be nothing stale to show up later.
    ASSERT_EQ(render.LastStats().cachedDrawables, 1);
    const uint64_t firstSequence = first->DrawSequence();
    const void* firstAddress = first;
    // The sequence number and the address were taken beforehand because first dangles from here
    // on. Destroying at once, before the second shape is made, gives the allocator a chance to
    // hand out the same address again.
    DestroyImmediate(&first->GetNode());

    // The same look a tenth of a pixel away: an image kept under the old one's name would show it misplaced.
    ShapeRenderer& second = AddShape("Second", ShapeStyle::ROCK, ShapeKind::CIRCLE, {0.25f + 0.1f / 96.0f, 0.0f, 0.0f});
    EXPECT_NE(second.DrawSequence(), firstSequence);
    Draw();
    const std::vector<uint32_t> drawn = Frame(*m_target);
    render.SetCaching(false);
    Draw();
    render.SetCaching(true);
    EXPECT_EQ(Differing(drawn, Frame(*m_target)), 0)
        << (static_cast<const void*>(&second) == firstAddress ? "at the freed address" : "at a new address");
}
} // namespace
