/*
 * Checks the blending of 32-bit ARGB pixels by comparing results reached in different ways. A run
 * blended in one call must equal the same pixels blended one at a time, bit for bit, and SDL's own
 * blit gives an outside reference within a small tolerance. Made-up but repeatable pixels feed
 * those tests, while the scaled blend is checked by sampling a tiny enlarged picture at chosen
 * points.
 */
#include "platform/render/PixelBlend.h"

#include "platform/render/ScaledBlend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
using namespace platform;

// Repeatable pixels with every kind of alpha: clear, opaque and in between, in runs and alone.
std::vector<uint32_t> Pixels(int count, uint32_t seed)
{
    std::vector<uint32_t> out;
    uint32_t state = seed;
    for (int i = 0; i < count; ++i)
    {
        // Unsigned overflow wraps, so a seed gives the same pixels on every platform. Multiplier
        // and increment are both odd, so the lowest bit flips at each step: in the groups of four
        // that test it, every other pixel turns opaque. With seed 7 those are pixels 5 and 7 in
        // the first such group.
        state = state * 1664525u + 1013904223u;
        uint32_t alpha = (state >> 8) & 0xFFu;
        if ((i / 4) % 3 == 0)
            alpha = 0;
        else if ((i / 4) % 3 == 1 && (state & 1u))
            alpha = 255;
        // A clear pixel keeps its random colour, so a blend that let colour through at alpha 0
        // would be caught.
        out.push_back((alpha << 24) | ((state >> 5) & 0xFFFFFFu));
    }
    return out;
}

int Channel(uint32_t v, int shift)
{
    return static_cast<int>((v >> shift) & 0xFFu);
}

// What SDL's software blending gives for the same pixels, to compare with.
std::vector<uint32_t> SdlOver(const std::vector<uint32_t>& source, const std::vector<uint32_t>& target)
{
    const int n = static_cast<int>(source.size());
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, n, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, n, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    std::copy(source.begin(), source.end(), static_cast<uint32_t*>(from->pixels));
    std::copy(target.begin(), target.end(), static_cast<uint32_t*>(to->pixels));
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(from, nullptr, to, nullptr);
    // The result is copied out while the surface still owns its pixels.
    std::vector<uint32_t> out(static_cast<uint32_t*>(to->pixels), static_cast<uint32_t*>(to->pixels) + n);
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

TEST(PixelBlend, RunsBlendLikeSinglePixelsAndLikeTheSoftwareRenderer)
{
    // 203 pixels: the vector path takes the runs of four, the plain path the last three and every single pixel.
    const std::vector<uint32_t> source = Pixels(203, 7), target = Pixels(203, 11);
    std::vector<uint32_t> runs = target;
    PixelBlend::Over(source.data(), runs.data(), static_cast<int>(runs.size()));
    const std::vector<uint32_t> sdl = SdlOver(source, target);
    for (size_t i = 0; i < source.size(); ++i)
    {
        SCOPED_TRACE(i);
        uint32_t single = target[i];
        PixelBlend::Over(&source[i], &single, 1);
        ASSERT_EQ(runs[i], single);
        if ((source[i] >> 24) == 0)
        {
            EXPECT_EQ(runs[i], target[i]);
        }
        else if ((source[i] >> 24) == 255)
        {
            EXPECT_EQ(runs[i], source[i]);
        }
        // SDL divides by 256 where the blend divides by 255, so it comes out up to three levels lower.
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(Channel(runs[i], shift), Channel(sdl[i], shift), 3) << "byte " << shift / 8;
    }
}

TEST(PixelBlend, MixedRowsAndFilteredRowsMatchSinglePixels)
{
    // 67 is not a multiple of four, so a run ends in three pixels that do not fill a group.
    const std::vector<uint32_t> upper = Pixels(67, 3), lower = Pixels(67, 5), target = Pixels(67, 9);
    for (uint32_t share : {0u, 32u, 96u, 160u, 224u, 256u})
    {
        SCOPED_TRACE(share);
        std::vector<uint32_t> runs = target;
        PixelBlend::MixedOver(upper.data(), lower.data(), share, runs.data(), static_cast<int>(runs.size()));
        for (size_t i = 0; i < runs.size(); ++i)
        {
            uint32_t single = target[i];
            PixelBlend::MixedOver(&upper[i], &lower[i], share, &single, 1);
            ASSERT_EQ(runs[i], single) << i;
        }
        // A share of 0 or 256 takes one row alone.
        if (share == 0u || share == 256u)
        {
            std::vector<uint32_t> alone = target;
            PixelBlend::Over(share == 0u ? upper.data() : lower.data(), alone.data(), static_cast<int>(alone.size()));
            EXPECT_EQ(runs, alone);
        }
    }
    const std::vector<uint32_t> row = Pixels(40, 13);
    std::vector<int> left;
    std::vector<uint32_t> shares;
    // The left index stops at 37 in a row of 40, so its right-hand neighbour is still inside. The
    // shares are scattered within 0 to 256: step 7, for example, gives 259 % 257 = 2.
    for (int i = 0; i < 38; ++i)
    {
        left.push_back(i);
        shares.push_back(static_cast<uint32_t>((i * 37) % 257));
    }
    std::vector<uint32_t> filtered(left.size());
    PixelBlend::Filter(row.data(), left.data(), shares.data(), filtered.data(), static_cast<int>(left.size()));
    for (size_t i = 0; i < left.size(); ++i)
    {
        uint32_t single = 0;
        PixelBlend::Filter(row.data(), &left[i], &shares[i], &single, 1);
        EXPECT_EQ(filtered[i], single) << i;
    }
}

TEST(ScaledBlend, ScalesUpSmoothlyInsideTheClip)
{
    // Red, clear and blue cells two rows high in a clear border, four times larger over grey. Clear cells carry
    // their neighbour's colour, as the fluid's image does.
    const uint32_t r = 0xFFFF0000u, b = 0xFF0000FFu, cr = 0x00FF0000u, cb = 0x000000FFu;
    const uint32_t cells[] = {cr, cr, cr, cb, cb, //
                              cr, r,  cr, b,  cb, //
                              cr, r,  cr, b,  cb, //
                              cr, cr, cr, cb, cb};
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 20, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(target, nullptr, 0xFF808080u);
    ScaledBlend blend;
    // The inner three by two cells, four times larger, cover 12 x 8 pixels from the corner. The
    // cell centres therefore fall at x = 2, 6 and 10, and x = 4 is the edge between red and clear.
    // The clip ends at x = 16, which leaves the sample at 17 outside.
    blend.Draw(cells, 5, 4, {1, 1, 3, 2}, 4, 0, 0, target, {0, 0, 16, 8});
    // Indexing by 20 pixels a row relies on the surface having no padding at the end of its rows.
    auto at = [&](int x, int y) { return static_cast<uint32_t*>(target->pixels)[y * 20 + x]; };
    EXPECT_GT(Channel(at(2, 4), 16), Channel(at(2, 4), 0) + 100) << "red over the red cell";
    EXPECT_GT(Channel(at(10, 4), 0), Channel(at(10, 4), 16) + 100) << "blue over the blue cell";
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(Channel(at(6, 4), shift), 0x80, 40) << "grey shows between them";
    EXPECT_GT(Channel(at(4, 4), 16), Channel(at(6, 4), 16)) << "the red fades towards the clear cell";
    EXPECT_EQ(at(17, 4), 0xFF808080u) << "past the clip the target is untouched";
    SDL_FreeSurface(target);
}
} // namespace
