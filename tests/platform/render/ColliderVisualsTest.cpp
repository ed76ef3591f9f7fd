#include "platform/render/ColliderVisuals.h"

#include "RenderTestSupport.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/ShapeStyles.h"

namespace
{
using namespace render_test;
using Kind = ColliderLook::Kind;

Collider& Box(const std::string& name, Node* parent = nullptr)
{
    return Node::Create(name, parent)->AddComponent<BoxCollider>();
}

// A test's own rule: nodes named "Door..." are drawn as doors even as triggers, "Flare..." burst when switched off.
std::optional<ColliderLook> TestRule(const Collider& collider)
{
    const std::string& name = collider.GetNode().name;
    if (name.rfind("Door", 0) != 0 && name.rfind("Flare", 0) != 0)
        return std::nullopt;
    ColliderLook look;
    look.kind = Kind::SHAPE;
    look.style = name[0] == 'D' ? ShapeStyle::DOOR : ShapeStyle::PLAIN;
    look.burstsWhenDisabled = name[0] == 'F';
    return look;
}

class EngineColliderLooks : public RenderScene
{
  protected:
    void SetUp() override
    {
        RenderScene::SetUp();
        static const bool s_ruleAdded = (ColliderVisuals::AddLookRule(&TestRule), true);
        (void)s_ruleAdded;
    }
};

// The engine draws what no rule speaks for by what it does: a moving solid is a rock, a static one a wall, a trigger
// nothing. A rule's answer comes first, and a visual component of the collider's own comes before any rule.
TEST_F(EngineColliderLooks, RulesFirstThenMovingSolidsAreRocksAndStaticOnesWalls)
{
    const struct
    {
        const char* name;
        bool trigger;
        bool moving;
        Kind kind;
        ShapeStyle style;
    } cases[] = {
        {"Ledge", false, false, Kind::SHAPE, ShapeStyle::WALL},
        {"Crate", false, true, Kind::SHAPE, ShapeStyle::ROCK},
        {"Zone", true, false, Kind::NONE, ShapeStyle::WALL},
        {"DoorOut", true, false, Kind::SHAPE, ShapeStyle::DOOR},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Collider& collider = Box(c.name);
        collider.m_isTrigger = c.trigger;
        if (c.moving)
            collider.GetNode().AddComponent<Rigidbody>();
        const ColliderLook look = ColliderVisuals::LookOf(collider);
        EXPECT_EQ(look.kind, c.kind);
        if (c.kind == Kind::SHAPE)
        {
            EXPECT_EQ(look.style, c.style);
        }
    }
    Collider& styled = Box("DoorStyled");
    styled.GetNode().AddComponent<ShapeRenderer>();
    EXPECT_EQ(ColliderVisuals::LookOf(styled).kind, Kind::NONE);
}

TEST_F(EngineColliderLooks, ALookThatBurstsFlashesWhenItsColliderIsSwitchedOff)
{
    MakeCamera({0.2f, 0.25f, 0.3f, 1.0f});
    Draw();
    Color empty = PixelAtWorld(0, 0);
    Node* flare = Node::Create("Flare");
    SphereCollider& collider = flare->AddComponent<SphereCollider>();
    collider.m_radius = 0.5f;
    Draw();
    EXPECT_GT(Distance(PixelAtWorld(0, -0.1f), empty), 0.1f) << "the collider is drawn";

    collider.SetEnabled(false);
    Draw();
    EXPECT_GT(PixelAtWorld(0, 0).r, 0.8f) << "switched off, it goes off in a flash";
    // The flash outlives the node, then fades away.
    Destroy(flare);
    for (int i = 0; i < 40; ++i)
        m_engine.Tick(DT);
    Draw();
    EXPECT_LT(Distance(PixelAtWorld(0, 0), empty), 0.05f);
}
} // namespace
