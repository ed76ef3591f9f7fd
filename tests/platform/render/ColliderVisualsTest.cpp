#include "platform/render/ColliderVisuals.h"

#include "RenderTestSupport.h"

#include "platform/data/LayerMask.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ShapeRenderer.h"

namespace
{
using namespace render_test;
using Role = ColliderVisuals::Role;

Collider& Box(const std::string& name, const std::string& tag = "Untagged", Node* parent = nullptr)
{
    Node* node = Node::Create(name, parent);
    node->tag = tag;
    return node->AddComponent<BoxCollider>();
}

using ColliderVisualsTest = RenderScene;

TEST_F(ColliderVisualsTest, TheLevelsTemplatesSayWhatEachColliderLooksLike)
{
    ASSERT_TRUE(Resources::SetRoot(PINFLOW_ASSETS_DIR)); // the game's layers
    struct Case
    {
        const char* name;
        const char* tag;
        const char* layer;
        bool trigger;
        bool moving;
        Role expected;
    };
    const Case cases[] = {
        {"Wall", "Untagged", "Default", false, false, Role::WALL},
        {"Crate", "Untagged", "Default", false, true, Role::ROCK},
        {"PinLong", "Key", "Key", false, false, Role::PIN},
        {"Bomb", "Bomb", "Bomb", false, true, Role::BOMB},
        {"Coin", "Coin", "Coin", false, true, Role::COIN},
        {"Spikes", "SpikeTrap", "Default", false, false, Role::SPIKES},
        {"Door", "Untagged", "Door", true, false, Role::DOOR},
        {"Zone", "Untagged", "Default", true, false, Role::NONE},
        {"Torso", "Person", "Ignore Raycast", false, true, Role::FIGURE},
        {"ArmL", "BadGuy", "Ignore Raycast", false, true, Role::FIGURE},
        {"Male", "Person", "Person", false, false, Role::NONE}, // the whole-body collider
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Collider& collider = Box(c.name, c.tag);
        collider.GetNode().layer = LayerMask::NameToLayer(c.layer);
        collider.m_isTrigger = c.trigger;
        if (c.moving)
            collider.GetNode().AddComponent<Rigidbody>();
        EXPECT_EQ(ColliderVisuals::RoleOf(collider), c.expected);
    }
    // An explicit look wins.
    Collider& styled = Box("Styled");
    styled.GetNode().AddComponent<ShapeRenderer>();
    EXPECT_EQ(ColliderVisuals::RoleOf(styled), Role::NONE);
}

TEST_F(ColliderVisualsTest, CollidersWithoutVisualsAreDrawnAndABombBurstsWhenItLosesItsCollider)
{
    MakeCamera({0.2f, 0.25f, 0.3f, 1.0f});
    Draw();
    Color empty = PixelAtWorld(0, 0);
    Node* bomb = Node::Create("Bomb");
    bomb->tag = "Bomb";
    SphereCollider& collider = bomb->AddComponent<SphereCollider>();
    collider.m_radius = 0.5f;
    Draw();
    Color body = PixelAtWorld(0, -0.1f);
    EXPECT_GT(Distance(body, empty), 0.1f) << "the bomb is drawn";
    EXPECT_LT(body.r + body.g + body.b, 1.2f) << "in its dark iron";

    collider.SetEnabled(false);
    Draw();
    Color blast = PixelAtWorld(0, 0);
    EXPECT_GT(blast.r, 0.8f) << "a bomb that loses its collider goes off in a flash";
    // The flash outlives the bomb's node, then fades away.
    Destroy(bomb);
    for (int i = 0; i < 40; ++i)
        m_engine.Tick(DT);
    Draw();
    EXPECT_LT(Distance(PixelAtWorld(0, 0), empty), 0.05f);
}

TEST_F(ColliderVisualsTest, ALevelOfBareCollidersLooksFinished)
{
    ASSERT_TRUE(Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/render/assets"));
    auto load = SceneManager::LoadScene("Colliders");
    m_engine.Tick(DT);
    ASSERT_FALSE(load->failed);
    Draw();
    EXPECT_GT(RenderSystem::Get().LastStats().drawables, 30);
    ImageStats image = StatsOf(*m_target);
    EXPECT_GT(image.distinctColors, 1000u);
    EXPECT_LT(image.commonestShare, 0.2f);
}
} // namespace
