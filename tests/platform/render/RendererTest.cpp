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
    EXPECT_EQ(a.DrawMaterial(), shared.get());
    a.GetMaterial()->m_color = Color::Red();
    EXPECT_EQ(a.GetMaterial(), a.GetMaterial());
    EXPECT_EQ(a.DrawMaterial()->m_color, Color::Red());
    EXPECT_EQ(shared->m_color, Color::Blue());
    EXPECT_EQ(b.DrawMaterial()->m_color, Color::Blue());
    // Without a shared material the own instance starts from the default one.
    auto& c = Node::Create("C")->AddComponent<LineRenderer>();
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
    line.SetPosition(5, {9, 9, 9});
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), Vector3(0, 2, 0));
    EXPECT_EQ(line.GetPosition(-1), Vector3(0));
    line.m_useWorldSpace = false;
    EXPECT_EQ(line.WorldPositions()[1], Vector3(1, 2, 0));
    line.m_widthMultiplier = 2.0f;
    line.SetWidthCurve(AnimationCurve::Linear(0, 1, 1, 0));
    EXPECT_NEAR(line.WidthAt(0.5f), 1.0f, 1e-5f);
    EXPECT_NE(ComponentRegistry::Instance().FindComponent("LineRenderer"), nullptr);
    EXPECT_NE(ComponentRegistry::Instance().FindAsset("Material"), nullptr);
}
