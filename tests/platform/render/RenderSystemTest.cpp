/*
 * Draws small scenes through the whole engine and judges them by the colours of a few pixels. The
 * tests place a camera, and nodes where needed, then call Draw, which ticks the engine by 1/64 of
 * a second and requires that a frame was drawn, so looking at the picture also moves time on.
 * Components are changed directly between frames and the picture is sampled again to see the
 * effect. The headless test ticks the engine itself, since some of its frames must be skipped.
 */
#include "RenderTestSupport.h"

#include "platform/app/Log.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/FlashRenderer.h"
#include "platform/render/FluidDrawSource.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/ShapeStyles.h"

#include <cmath>

namespace
{
using namespace render_test;

ShapeRenderer& PlainBox(const std::string& name, Vector3 position, Color color, int order)
{
    Node* node = Node::Create(name);
    node->SetPosition(position);
    ShapeRenderer& shape = node->AddComponent<ShapeRenderer>();
    shape.m_size = {2.0f, 2.0f};
    shape.m_color = color;
    shape.m_sortingOrder = order;
    shape.m_shadow = false;
    return shape;
}

using RenderSystemTest = RenderScene;

TEST_F(RenderSystemTest, ACachedShapeShowsEveryChangeAtOnce)
{
    MakeCamera();
    ShapeRenderer& box = PlainBox("Box", {0, 0, 0}, {0.9f, 0.1f, 0.1f, 1.0f}, 0);
    for (int i = 0; i < 4; ++i)
        Draw();
    ASSERT_EQ(RenderSystem::Get().LastStats().cachedDrawables, 1);
    box.m_color = {0.1f, 0.9f, 0.1f, 1.0f};
    Draw();
    EXPECT_LT(Distance(PixelAtWorld(0, 0), box.m_color), 0.2f);
    box.GetNode().SetPosition({1.5f, 0.0f, 0.0f});
    Draw();
    EXPECT_LT(Distance(PixelAtWorld(1.5f, 0), box.m_color), 0.2f);
    // The box covered x from -1 to 1 and now covers 0.5 to 2.5, so a stale cached image would
    // still show at -0.8.
    EXPECT_GT(Distance(PixelAtWorld(-0.8f, 0), box.m_color), 0.3f);
    // A 2 x 2 box reaches 1 unit up from its centre, or about 1.41 when turned by 45 degrees, so
    // only the turned one covers the point 1.3 above.
    box.GetNode().SetEulerAngles({0, 0, 45});
    Draw();
    EXPECT_LT(Distance(PixelAtWorld(1.5f, 1.3f), box.m_color), 0.2f) << "a turned box reaches up with its corner";
}

TEST_F(RenderSystemTest, AStylesLivePartMovesOverAShapeThatStaysCached)
{
    // A test style: a plain disc whose live part, a bar turning with time round its top, is drawn every frame.
    ShapeStyles::Definition turning = ShapeStyles::Of(ShapeStyle::PLAIN);
    turning.name = "TEST_TURNING";
    turning.drawLive = [](ShapeDrawing& d, const ShapeParams& s) {
        // Half a radius above the edge of the disc, so the bar turns clear of the body. With
        // radius 1 this is 1.5 units up, the 144 pixels used for sampling below.
        const Vector2 top = d.Px(s.m_offset + Vector2(0.0f, s.m_radius * 1.5f));
        const Vector2 arm(std::cos(d.Time() * 9.0f), std::sin(d.Time() * 9.0f));
        d.P().Line(top - arm * d.PxLen(0.4f), top + arm * d.PxLen(0.4f), 4.0f, Color::White());
    };
    MakeCamera();
    ShapeRenderer& disc = Node::Create("Disc")->AddComponent<ShapeRenderer>();
    disc.m_style = ShapeStyles::Add(turning);
    disc.m_shape = ShapeKind::CIRCLE;
    disc.m_radius = 1.0f;
    disc.m_live = true;
    for (int i = 0; i < 4; ++i)
        Draw();
    EXPECT_EQ(RenderSystem::Get().LastStats().cachedDrawables, 1);
    auto top = [&] {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                pixels.push_back(m_target->ReadPixel(WIDTH / 2 - 20 + x, HEIGHT / 2 - 144 - 20 + y));
        return pixels;
    };
    const Color body = PixelAtWorld(0.3f, -0.3f);
    const std::vector<uint32_t> before = top();
    // Five ticks of 1/64 second turn the bar by 5 / 64 * 9, about 0.7 radians, well short of the
    // half turn after which a bar looks the same again.
    for (int i = 0; i < 5; ++i)
        Draw();
    EXPECT_NE(top(), before);
    EXPECT_LT(Distance(PixelAtWorld(0.3f, -0.3f), body), 0.01f);
    EXPECT_EQ(RenderSystem::Get().LastStats().cachedDrawables, 1);

    disc.m_live = false;
    Draw();
    const std::vector<uint32_t> still = top();
    Draw();
    EXPECT_EQ(top(), still) << "without m_live the shape draws no live part";
}

TEST_F(RenderSystemTest, SortingOrderThenDepthDecideWhatIsOnTop)
{
    MakeCamera();
    const Color red{0.9f, 0.1f, 0.1f, 1.0f}, blue{0.1f, 0.1f, 0.9f, 1.0f};
    ShapeRenderer& a = PlainBox("A", {0, 0, 0}, red, 1);
    // The camera sits at z = -10 and looks towards positive z, so the smaller z is the nearer one.
    ShapeRenderer& b = PlainBox("B", {0, 0, -1}, blue, 0);
    Draw();
    EXPECT_LT(Distance(PixelAtWorld(0, 0), red), 0.2f) << "a higher order covers a nearer shape";
    a.m_sortingOrder = 0;
    Draw();
    EXPECT_LT(Distance(PixelAtWorld(0, 0), blue), 0.2f) << "within one order the nearer shape is on top";
    b.GetNode().SetPosition({0, 0, 1});
    Draw();
    EXPECT_LT(Distance(PixelAtWorld(0, 0), red), 0.2f);
}

TEST_F(RenderSystemTest, CameraViewportLeavesBars)
{
    Camera& camera = MakeCamera({0.9f, 0.9f, 0.2f, 1.0f});
    camera.m_rect = {0.0f, 0.1f, 1.0f, 0.8f};
    Draw();
    // The viewport leaves a tenth of the 960 rows, 96 pixels, above and below it, so row 20 lies
    // in the upper bar.
    Color bar = PixelAt(WIDTH / 2, 20);
    EXPECT_LT(Distance(bar, RenderSystem::BAR_COLOR), 0.02f);
    EXPECT_GT(Distance(PixelAt(WIDTH / 2, HEIGHT / 2), RenderSystem::BAR_COLOR), 0.5f);
}

TEST_F(RenderSystemTest, DebugLinesShowOnlyInDeveloperMode)
{
    MakeCamera();
    DebugDraw::DrawLine({-2, 1, 0}, {2, 1, 0}, Color::Red(), 10.0f);
    Draw();
    Color normal = PixelAtWorld(0, 1);
    EXPECT_LT(normal.r, 0.7f);
    DeveloperMode::SetEnabled(true);
    Draw();
    Color developer = PixelAtWorld(0, 1);
    EXPECT_GT(developer.r, 0.9f);
    EXPECT_LT(developer.g, 0.2f);
    // Debug lines are shared by the whole program, so this long-lived one is removed before
    // another test can draw it.
    DebugDraw::Clear();
}

TEST_F(RenderSystemTest, LimbsAreDrawnWhereverTheirNodeGoes)
{
    MakeCamera();
    Node* arm = Node::Create("Arm");
    FigureRenderer& figure = arm->AddComponent<FigureRenderer>();
    figure.m_part = FigurePart::ARM;
    figure.m_length = 1.5f;
    figure.m_width = 0.4f;
    Draw();
    // Sampled before the arm swings, to prove below that the skin colour found there later came
    // from the hand.
    Color background = PixelAtWorld(1.5f, 0.0f);
    Color hand = PixelAtWorld(0.0f, -1.5f);
    EXPECT_LT(Distance(hand, figure.SkinColor()), 0.35f);

    // A ragdoll swings the arm up to the right: the hand follows.
    arm->SetEulerAngles({0, 0, 90});
    Draw();
    EXPECT_LT(Distance(PixelAtWorld(1.5f, 0.0f), figure.SkinColor()), 0.35f);
    EXPECT_GT(Distance(PixelAtWorld(0.0f, -1.5f), figure.SkinColor()), 0.35f);
    EXPECT_GT(Distance(background, figure.SkinColor()), 0.35f);
}

TEST_F(RenderSystemTest, ExplosionFlashPlaysWhenEnabledAndThenVanishes)
{
    MakeCamera({0.2f, 0.2f, 0.25f, 1.0f});
    Node* blast = Node::Create("Blast");
    // Switched off before the component is added, so the flash cannot start until the node is
    // activated below.
    blast->SetActive(false);
    FlashRenderer& flash = blast->AddComponent<FlashRenderer>();
    flash.m_duration = 0.5f;
    Draw();
    Color before = PixelAtWorld(0, 0);
    blast->SetActive(true);
    Draw();
    EXPECT_GE(flash.Progress(), 0.0f);
    EXPECT_GT(PixelAtWorld(0, 0).r, before.r + 0.4f);
    // 40 ticks of 1/64 second make 0.625 seconds, past the 0.5 the flash lasts.
    for (int i = 0; i < 40; ++i)
        m_engine.Tick(DT);
    EXPECT_LT(flash.Progress(), 0.0f);
    Draw();
    EXPECT_LT(Distance(PixelAtWorld(0, 0), before), 0.05f);
}

TEST_F(RenderSystemTest, HeadlessRunsDrawOnlyRequestedFrames)
{
    MakeCamera();
    RenderSystem& render = RenderSystem::Get();
    render.SetDrawEveryFrame(false);
    m_engine.Tick(DT);
    EXPECT_FALSE(render.DrewLastFrame());
    // One request is good for one frame: the next tick draws and the one after it is skipped
    // again.
    render.RequestFrame();
    m_engine.Tick(DT);
    EXPECT_TRUE(render.DrewLastFrame());
    m_engine.Tick(DT);
    EXPECT_FALSE(render.DrewLastFrame());
}
} // namespace
