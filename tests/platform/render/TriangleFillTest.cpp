/*
 * Checks the triangle rasteriser on a small software surface, without a window or renderer. Each
 * test fills an opaque grey Target, calls Fill with SDL vertices, indices and a clip rectangle,
 * and reads pixels back. Translucent colours expose overlaps, because a second blend gives a
 * different value from the first.
 */
#include "platform/render/TriangleFill.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using platform::TriangleFill;

// A grey 64 x 64 target.
struct Target
{
    Target()
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surface, nullptr, 0xFF808080u);
    }
    ~Target()
    {
        SDL_FreeSurface(surface);
    }
    uint32_t At(int x, int y) const
    {
        // The pitch is in bytes and a pixel takes four, so pitch / 4 is the step from one row to
        // the next.
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
    }
    int Count(uint32_t value) const
    {
        int n = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                n += At(x, y) == value ? 1 : 0;
        return n;
    }
    SDL_Surface* surface;
};

SDL_Vertex V(float x, float y, SDL_Color c)
{
    return {{x, y}, c, {0, 0}};
}

TEST(TriangleFill, SharedEdgesAreFilledOnceAndCentresDecideCover)
{
    // A fan of translucent triangles round a point and a quad of two: blended twice anywhere, a pixel would be darker.
    const SDL_Color half{0, 0, 0, 128};
    struct Case
    {
        const char* name;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        // The exact number of pixels covered, or -1 where only the approximate area is checked.
        int covered;
        // A pixel well inside the shape; its value after the fill stands for one blend.
        int insideX, insideY;
    };
    std::vector<SDL_Vertex> fan{V(32.3f, 31.7f, half)};
    for (int k = 0; k < 12; ++k)
    {
        // The step is pi / 6, so twelve of them go once round the circle.
        const float a = static_cast<float>(k) * 0.5235988f;
        fan.push_back(V(32.3f + 20.0f * std::cos(a), 31.7f + 20.0f * std::sin(a), half));
    }
    std::vector<int> fanIndices;
    // The modulo joins the last triangle to the first rim vertex: k = 11 gives {0, 12, 1}.
    for (int k = 0; k < 12; ++k)
        fanIndices.insert(fanIndices.end(), {0, 1 + k, 1 + (k + 1) % 12});
    const Case cases[] = {
        // Pixel centres 10.5 .. 29.5 across and 5.5 .. 14.5 down lie inside: 20 x 10.
        {"quad", {V(10, 5, half), V(30, 5, half), V(30, 15, half), V(10, 15, half)}, {0, 1, 2, 0, 2, 3}, 200, 20, 10},
        {"fan", fan, fanIndices, -1, 32, 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Target target;
        TriangleFill fill;
        fill.Fill(c.vertices.data(), c.indices.data(), static_cast<int>(c.indices.size()), target.surface,
                  {0, 0, 64, 64});
        const uint32_t once = target.At(c.insideX, c.insideY);
        EXPECT_NE(once, 0xFF808080u);
        // Black at alpha 128 takes the grey from 128 to about 64, and a second blend would take it
        // to about 32. Such a pixel matches neither count, so the sum falls short.
        EXPECT_EQ(target.Count(once) + target.Count(0xFF808080u), 64 * 64) << "every pixel blended once or not at all";
        // Each of the twelve fan triangles has the area 0.5 x 20 x 20 x sin 30 degrees = 100, so
        // about 1200 pixels are expected.
        if (c.covered >= 0)
            EXPECT_EQ(target.Count(once), c.covered);
        else
            EXPECT_NEAR(target.Count(once), 6.0 * 20.0 * 20.0 * 0.5, 40.0) << "a dodecagon's area";
    }
}

TEST(TriangleFill, ColoursBlendAcrossTheTriangleInsideTheClip)
{
    Target target;
    const SDL_Vertex triangle[] = {V(0, 0, {255, 0, 0, 255}), V(64, 0, {0, 0, 255, 255}), V(0, 64, {255, 0, 0, 0})};
    const int indices[] = {0, 1, 2};
    TriangleFill fill;
    fill.Fill(triangle, indices, 3, target.surface, {0, 0, 40, 64});
    // In ARGB8888 a shift of 16 reads red and a shift of 0 reads blue.
    auto channel = [](uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFFu); };
    // Red and opaque near the first corner, bluer towards the second, fading to the grey towards the third.
    EXPECT_GT(channel(target.At(1, 1), 16), 240);
    // Blue grows with x / 64 along the top: about 42 at x = 10 and 153 at x = 38, which leaves
    // room above the margin of 80.
    EXPECT_GT(channel(target.At(38, 1), 0), channel(target.At(10, 1), 0) + 80);
    // Near the third corner alpha is only about 0.05, so red moves a few steps from the grey's
    // 0x80.
    EXPECT_NEAR(channel(target.At(1, 60), 16), 0x80, 12);
    // Past the clip nothing changes.
    EXPECT_EQ(target.At(45, 1), 0xFF808080u);
}
} // namespace
