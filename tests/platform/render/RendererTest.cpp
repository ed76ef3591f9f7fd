/*
 * Checks which material a renderer draws with, and what sprites and lines leave on the image. The
 * first two tests read component state under a bare Engine; the drawing tests use the RenderScene
 * fixture. There each test makes a camera and nodes, calls Draw, and then samples pixels by world
 * position. Each sample must lie close to the expected colour or clearly away from it, so exact
 * pixel values do not matter.
 */
#include "RenderTestSupport.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Renderer, OwnMaterialIsACopyThatLeavesTheSharedAssetAlone)
{
    Engine engine;
    auto shared = std::make_shared<Material>();
    shared->m_color = Color::Blue();
    auto& a = Node::Create("A")->AddComponent<SpriteRenderer>();
    auto& b = Node::Create("B")->AddComponent<SpriteRenderer>();
    a.m_material = shared;
    b.m_material = shared;
    // No copy exists yet: DrawMaterial hands back the shared pointer itself.
    EXPECT_EQ(a.DrawMaterial(), shared.get());
    // GetMaterial gives the renderer its own copy, which later draws use. The next check needs
    // repeated calls to return that same instance, or this colour would be lost.
    a.GetMaterial()->m_color = Color::Red();
    EXPECT_EQ(a.GetMaterial(), a.GetMaterial());
    EXPECT_EQ(a.DrawMaterial()->m_color, Color::Red());
    EXPECT_EQ(shared->m_color, Color::Blue());
    EXPECT_EQ(b.DrawMaterial()->m_color, Color::Blue());
    // Without a shared material the own instance starts from the default one.
    auto& c = Node::Create("C")->AddComponent<LineRenderer>();
    // Asking for the draw material does not create one, so callers must expect null.
    EXPECT_EQ(c.DrawMaterial(), nullptr);
    EXPECT_EQ(c.GetMaterial()->m_color, Color::White());
}

TEST(LineRenderer, PositionsWidthAndSpace)
{
    Engine engine;
    Node* node = Node::Create("Line");
    node->SetPosition({1, 0, 0});
    auto& line = node->AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {0, 2, 0});
    // Index 5 is past the count of 2. The write is dropped and does not lengthen the line.
    line.SetPosition(5, {9, 9, 9});
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), Vector3(0, 2, 0));
    // A read out of range gives the zero vector.
    EXPECT_EQ(line.GetPosition(-1), Vector3(0));
    line.m_useWorldSpace = false;
    // The node's position is added to the point: (1, 0, 0) + (0, 2, 0) = (1, 2, 0).
    EXPECT_EQ(line.WorldPositions()[1], Vector3(1, 2, 0));
    line.m_widthMultiplier = 2.0f;
    line.SetWidthCurve(AnimationCurve::Linear(0, 1, 1, 0));
    // The curve falls from 1 to 0, so it is 0.5 halfway; times the multiplier 2 that makes 1.
    EXPECT_NEAR(line.WidthAt(0.5f), 1.0f, 1e-5f);
    EXPECT_NE(ComponentRegistry::Instance().FindComponent("LineRenderer"), nullptr);
    EXPECT_NE(ComponentRegistry::Instance().FindAsset("Material"), nullptr);
}

namespace
{
using RendererDrawing = render_test::RenderScene;
using render_test::Distance;

const Color BACKGROUND{0.5f, 0.5f, 0.5f, 1.0f};
} // namespace

TEST_F(RendererDrawing, SpritesShowTheirTintTimesTheMaterialColourOverTheirSize)
{
    MakeCamera(BACKGROUND);
    auto& sprite = Node::Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite.m_size = {2.0f, 1.0f};
    sprite.m_color = {1.0f, 0.2f, 0.2f, 1.0f};
    Draw();
    // A 2 x 1 sprite reaches 1 sideways and 0.5 up from its centre, so x = 0.9 is inside and y =
    // 0.7 outside.
    EXPECT_LT(Distance(PixelAtWorld(0.9f, 0.0f), sprite.m_color), 0.05f);
    EXPECT_GT(Distance(PixelAtWorld(0.0f, 0.7f), sprite.m_color), 0.3f);

    // Tint and material multiply per channel: (1 x 0.5, 0.2 x 1, 0.2 x 1) gives the expected (0.5,
    // 0.2, 0.2).
    sprite.GetMaterial()->m_color = {0.5f, 1.0f, 1.0f, 1.0f};
    Draw();
    EXPECT_LT(Distance(PixelAtWorld(0.0f, 0.0f), {0.5f, 0.2f, 0.2f, 1.0f}), 0.05f);
    // A material faded out hides the sprite whatever its tint.
    sprite.GetMaterial()->m_color.a = 0.0f;
    Draw();
    EXPECT_GT(Distance(PixelAtWorld(0.0f, 0.0f), {0.5f, 0.2f, 0.2f, 1.0f}), 0.3f);
}

TEST_F(RendererDrawing, LinesFollowTheirPointsInTheMaterialColourAndWidth)
{
    MakeCamera(BACKGROUND);
    Node* node = Node::Create("Line");
    auto& line = node->AddComponent<LineRenderer>();
    line.SetPositions({{-2, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    line.m_widthMultiplier = 0.5f;
    line.GetMaterial()->m_color = {0.1f, 0.2f, 0.9f, 1.0f};
    const Color blue = line.GetMaterial()->m_color;
    Draw();
    // A width of 0.5 covers 0.25 to either side of the first segment: y = 0.2 is on the line and y
    // = 0.4 is off it.
    EXPECT_LT(Distance(PixelAtWorld(0.0f, 0.0f), blue), 0.05f);
    EXPECT_LT(Distance(PixelAtWorld(0.0f, 0.2f), blue), 0.05f);
    EXPECT_GT(Distance(PixelAtWorld(0.0f, 0.4f), blue), 0.3f);
    EXPECT_LT(Distance(PixelAtWorld(2.0f, 1.0f), blue), 0.05f);
    EXPECT_GT(Distance(PixelAtWorld(0.0f, 1.0f), blue), 0.3f) << "an open line does not close";

    // The closing segment runs from (2, 2) to (-2, 0), and its midpoint is (0, 1), the spot that
    // was bare before.
    line.m_loop = true;
    Draw();
    EXPECT_LT(Distance(PixelAtWorld(0.0f, 1.0f), blue), 0.05f) << "the closing segment runs back to the start";

    // Node-space positions move with the node; a width curve falling to 0 thins the line towards its end.
    line.m_loop = false;
    line.m_useWorldSpace = false;
    // The points now lie at (-2, -2), (2, -2) and (2, 0), so both (0, 0) and the old end near (2,
    // 2) must show background.
    node->SetPosition({0, -2, 0});
    line.SetWidthCurve(AnimationCurve::Linear(0, 1, 1, 0));
    Draw();
    EXPECT_LT(Distance(PixelAtWorld(-1.5f, -2.0f), blue), 0.05f);
    EXPECT_GT(Distance(PixelAtWorld(0.0f, 0.0f), blue), 0.3f);
    EXPECT_GT(Distance(PixelAtWorld(2.0f, 1.9f), blue), 0.3f);
}
