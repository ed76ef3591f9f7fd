#include "platform/render/FluidPass.h"

#include "RenderTestSupport.h"

#include "platform/render/Painter.h"
#include "platform/render/ViewTransform.h"

#include <SDL2/SDL.h>

namespace
{
using namespace render_test;

const Color WATER{0.18f, 0.5f, 0.95f, 1.0f};
const Color LAVA{1.0f, 0.36f, 0.05f, 1.0f};
constexpr int WATER_KIND = 0;
constexpr int LAVA_KIND = 1;

// The fluid pass alone over a black image, one world unit to 96 pixels, the origin in the middle.
class FluidDrawing : public testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_target.Valid()) << m_target.Error();
        m_particles.looks = {{WATER, false}, {LAVA, true}};
    }

    void Add(Vector2 p, int kind)
    {
        m_particles.positions.push_back(p);
        m_particles.kinds.push_back(kind);
    }
    // A block of particles at the spacing a solver keeps them at rest.
    void Block(Vector2 min, Vector2 max, int kind, float spacing = 0.1f)
    {
        for (float y = min.y; y <= max.y + 1e-4f; y += spacing)
            for (float x = min.x; x <= max.x + 1e-4f; x += spacing)
                Add({x, y}, kind);
    }

    // Through the renderer (a texture it scales up), or straight into the image's pixels.
    void Draw(bool direct = false)
    {
        SDL_Renderer* renderer = m_target.Sdl();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        Painter painter(renderer);
        if (direct)
            painter.SetPixels(m_target.Pixels());
        ViewTransform view = ViewTransform::Orthographic({0, 0}, 5.0f, {0, 0, WIDTH, HEIGHT});
        FluidDrawSource* sources[] = {&m_particles};
        m_pass.Draw(painter, view, sources, 0.0f);
        painter.Flush();
    }

    Color At(float x, float y) const
    {
        return Unpack(m_target.ReadPixel(static_cast<int>(std::lround(WIDTH * 0.5f + x * 96.0f)),
                                         static_cast<int>(std::lround(HEIGHT * 0.5f - y * 96.0f))));
    }
    static bool IsWater(const Color& c)
    {
        return c.b > 0.45f && c.b > c.r + 0.2f;
    }
    static float Brightness(const Color& c)
    {
        return c.r + c.g + c.b;
    }

    OffscreenTarget m_target{WIDTH, HEIGHT};
    FluidParticleList m_particles;
    FluidPass m_pass;
};

TEST_F(FluidDrawing, ParticlesAtRestFormOneSurfaceWithoutHoles)
{
    Block({-0.6f, -0.3f}, {0.6f, 0.3f}, WATER_KIND);
    Draw();
    EXPECT_EQ(m_pass.ParticlesDrawn(), static_cast<int>(m_particles.positions.size()));
    // Every pixel inside the block, between particles too, is liquid.
    for (float y = -0.25f; y <= 0.25f; y += 0.013f)
        for (float x = -0.55f; x <= 0.55f; x += 0.013f)
        {
            Color c = At(x, y);
            ASSERT_TRUE(IsWater(c)) << "hole at (" << x << ", " << y << ")";
        }
    // The top of the pool is lit: brighter than its depths.
    EXPECT_GT(Brightness(At(0.0f, 0.33f)), Brightness(At(0.0f, 0.0f)) + 0.15f);
    // And the surface ends near the particles instead of smearing outwards.
    EXPECT_LT(Brightness(At(0.0f, 0.7f)), 0.05f);
}

TEST_F(FluidDrawing, DropsFarApartStaySeparate)
{
    Add({-0.3f, 0.0f}, WATER_KIND);
    Add({0.3f, 0.0f}, WATER_KIND);
    Draw();
    EXPECT_TRUE(IsWater(At(-0.3f, 0.0f)));
    EXPECT_TRUE(IsWater(At(0.3f, 0.0f)));
    EXPECT_LT(Brightness(At(0.0f, 0.0f)), 0.05f);
}

TEST_F(FluidDrawing, LavaGlowsHotAndBeyondItsSurface)
{
    Add({-1.0f, 0.0f}, WATER_KIND);
    Add({1.0f, 0.0f}, LAVA_KIND);
    Draw();
    auto litWidth = [&](float centre) {
        int lit = 0;
        for (float x = centre - 0.5f; x <= centre + 0.5f; x += 0.01f)
            lit += Brightness(At(x, 0.0f)) > 0.08f ? 1 : 0;
        return lit;
    };
    EXPECT_GT(litWidth(1.0f), litWidth(-1.0f) + 3);
    Color core = At(1.0f, 0.0f);
    EXPECT_GT(core.r, core.g);
    EXPECT_GT(core.g, core.b);
}

TEST_F(FluidDrawing, DrawingIntoPixelsLooksLikeTheRenderersScaling)
{
    Block({-0.6f, -0.3f}, {0.6f, 0.3f}, WATER_KIND);
    Block({-0.5f, 0.5f}, {0.2f, 0.8f}, LAVA_KIND);
    Draw();
    std::vector<uint32_t> scaled;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            scaled.push_back(m_target.ReadPixel(x, y));
    Draw(true);
    int differing = 0, worst = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
        {
            const Color a = Unpack(scaled[static_cast<size_t>(y * WIDTH + x)]), b = Unpack(m_target.ReadPixel(x, y));
            const int levels = static_cast<int>(std::lround(Distance(a, b) * 255.0f));
            worst = std::max(worst, levels);
            differing += levels > 9 ? 1 : 0;
        }
    // The renderer rounds down (up to three levels a channel); nothing shifts by a pixel.
    EXPECT_LE(worst, 12);
    EXPECT_LT(differing, 50);
}

TEST_F(FluidDrawing, NoParticlesDrawNothing)
{
    Draw();
    EXPECT_EQ(m_pass.ParticlesDrawn(), 0);
    EXPECT_LT(Brightness(At(0.0f, 0.0f)), 0.01f);
}
} // namespace
