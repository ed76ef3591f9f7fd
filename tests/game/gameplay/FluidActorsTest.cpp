/*
 * Runs characters, bombs, rock spawners and the renderer switch against a live fluid solver inside
 * a walled box. Emitters pour water or lava, the solver moves the particles, and the actors react
 * to the contacts that arise as frames pass. The outcomes therefore depend on positions, pool
 * sizes and waiting times, and the tests check end states, log counts and loose bounds rather than
 * exact particle numbers.
 */
#include "GameplayTestScene.h"

#include "game/gameplay/FluidCollisionEvents.h"
#include "game/gameplay/ObjectDisabler.h"
#include "game/gameplay/SettleOnGround.h"
#include "platform/fluid/FluidEmitter.h"
#include "platform/fluid/FluidFixedUpdater.h"
#include "platform/fluid/FluidRenderer.h"
#include "platform/fluid/TestFluids.h"

using platform::Vector3;

namespace
{
// The actors in a box with the scene's real fluid solver: reports come from particles, not from hand-made lists.
class FluidActors : public GameplayTestScene
{
  protected:
    // The base set-up comes first, and the test fluids are registered before any emitter can pour.
    // The floor's top is at -2.0 and the inner wall faces are at x = -2.8 and 2.8, so pools and
    // actors have to be placed inside these limits.
    void SetUp() override
    {
        GameplayTestScene::SetUp();
        platform::Node* holder = platform::Node::Create("Fluid");
        m_solver = &holder->AddComponent<platform::FluidSolver>();
        testing_support::AddTestFluids(*m_solver);
        holder->AddComponent<platform::FluidFixedUpdater>();
        holder->AddComponent<FluidCollisionEvents>();
        m_renderer = &holder->AddComponent<platform::FluidRenderer>();
        Wall({0, -2.5f, 0}, {6, 1, 1}, "Floor");
        Wall({-3, 0, 0}, {0.4f, 6, 1}, "WallLeft");
        Wall({3, 0, 0}, {0.4f, 6, 1}, "WallRight");
    }

    // The tag serves as both the node's name and its tag. It is set together with the pool size
    // before the node wakes, so the emitter starts with both in place.
    platform::Node* Pour(const char* tag, Vector3 position, platform::Vector2 size)
    {
        platform::Node* node = Sleeping(tag, position);
        node->tag = tag;
        node->AddComponent<platform::FluidEmitter>().m_size = size;
        node->SetActive(true);
        return node;
    }

    static BombController* Bomb(Vector3 position)
    {
        platform::Node* node = platform::Resources::Instantiate("Prefabs/Gameplay/Bomb");
        node->SetPosition(position);
        return node->GetComponent<BombController>();
    }

    // Borrowed pointers: the components belong to the Fluid node made in SetUp and are valid only
    // while it lives.
    platform::FluidSolver* m_solver = nullptr;
    platform::FluidRenderer* m_renderer = nullptr;
};
} // namespace

TEST_F(FluidActors, LavaPouredOnACharacterKillsItAtOnce)
{
    Character hero = MakePerson({0, -1.36f, 0}, PersonType::FEMALE);
    Pour("Lava", {0, 1.2f, 0}, {0.8f, 0.5f});
    // Stops at the first frame in which the character is dead, so the single log line and the
    // disabled collider are checked right then, not after further frames.
    for (int frame = 0; frame < 120 && hero.person->IsAlive(); ++frame)
        Frames(1);
    EXPECT_FALSE(hero.person->IsAlive());
    EXPECT_EQ(LogCount("Dead"), 1u);
    EXPECT_FALSE(hero.base->IsEnabled());
}

// The pool is 5.4 wide, nearly the full 5.6 between the walls, so it cannot spread thin and leave
// the head uncovered. At 0.5 s drowning must have begun without being finished; at 2 s it must be
// over. More than 30 log lines show that the message repeats while it lasts.
TEST_F(FluidActors, WaterOverTheHeadDrownsAfterASecond)
{
    Character hero = MakePerson({0, -1.36f, 0}, PersonType::FEMALE);
    Pour("Water", {0, 0.2f, 0}, {5.4f, 2.2f});
    Seconds(0.5f);
    EXPECT_TRUE(hero.person->IsDrowning());
    EXPECT_FALSE(hero.limbBody->IsKinematic() && !hero.base->IsEnabled());
    Seconds(1.5f);
    EXPECT_FALSE(hero.base->IsEnabled()) << "drowned";
    EXPECT_EQ(hero.person->Cause(), DeathCause::DROWNED);
    EXPECT_GT(LogCount("Drowning"), 30u);
}

TEST_F(FluidActors, WaterAndLavaMeetingAtARockSpawnerTurnIntoRock)
{
    // The box spans -2.0 to -1.6, so it rests on the floor between the two pools, where both
    // fluids can reach it.
    platform::Node* spawner = Sleeping("Spawner", {0, -1.8f, 0});
    spawner->AddComponent<platform::BoxCollider>().m_size = {1.2f, 0.4f, 1};
    spawner->AddComponent<RockSpawner>().m_rockModel.path = "Prefabs/Gameplay/Rock";
    spawner->SetActive(true);
    Pour("Water", {-0.8f, 0.5f, 0}, {0.8f, 0.6f});
    Pour("Lava", {0.8f, 0.5f, 0}, {0.8f, 0.6f});
    // Read before any frame runs, so it relies on the emitters having filled the solver when they
    // were switched on.
    const int before = m_solver->Simulation().GetParticleCount();
    Seconds(2.0f);
    size_t rocks = 0;
    for (platform::Node* root : spawner->GetScene()->Roots())
        rocks += root->name == "Rock" ? 1 : 0;
    EXPECT_GT(rocks, 0u);
    EXPECT_LT(m_solver->Simulation().GetParticleCount(), before) << "every rock took a particle";
}

// Rocks are solid to the fluid: a row of them across a gap in the floor holds the water poured above it, which
// otherwise runs through the gap into the pit.
TEST_F(FluidActors, ARowOfSettledRocksHoldsWaterAboveAGap)
{
    // The ledges end at x = -0.8 and 0.8, leaving a gap 1.6 wide, and their undersides are at
    // -1.2, the height below which a particle counts as being in the pit.
    Wall({-1.8f, -1.0f, 0}, {2.0f, 0.4f, 1}, "LedgeLeft");
    Wall({1.8f, -1.0f, 0}, {2.0f, 0.4f, 1}, "LedgeRight");
    for (const bool rocks : {false, true})
    {
        SCOPED_TRACE(rocks ? "rocks across the gap" : "an open gap");
        std::vector<platform::Node*> made;
        for (int i = 0; rocks && i <= 16; ++i)
        {
            platform::Node* rock = platform::Resources::Instantiate("Prefabs/Gameplay/Rock");
            // Seventeen rocks run from -0.76 to 0.76 in steps of 0.095, less than a rock's width
            // of about 0.12, so neighbours overlap and leave no opening. They are settled at once,
            // as nothing beneath would hold them.
            rock->SetPosition({-0.76f + 0.095f * static_cast<float>(i), -0.9f, 0});
            rock->GetComponent<SettleOnGround>()->SettleNow();
            made.push_back(rock);
        }
        platform::Node* water = Pour("Water", {0, 0.2f, 0}, {1.4f, 0.5f});
        Seconds(2.0f);
        const platform::FluidSimulation& simulation = m_solver->Simulation();
        int inPit = 0;
        int particles = 0;
        for (int p = 0; p < simulation.GetParticleCount(); ++p)
        {
            // The loop index covers entries that may not be live particles, so these are skipped
            // in both counts.
            if (!simulation.IsParticle(p))
                continue;
            ++particles;
            inPit += simulation.GetParticlePosition(p).y < -1.2f ? 1 : 0;
        }
        EXPECT_GT(particles, 50);
        if (rocks)
            EXPECT_EQ(inPit, 0) << "no water got past the rocks";
        else
            EXPECT_GT(inPit, particles / 2) << "the water runs into the pit";
        // The open gap is tried first and leaves water in the pit. That water has to be gone
        // before the second pass, which demands a count of exactly 0 there.
        platform::DestroyImmediate(water);
        for (platform::Node* rock : made)
            platform::DestroyImmediate(rock);
        Seconds(0.5f);
    }
}

TEST_F(FluidActors, WaterDefusesABombAndLavaLightsAnother)
{
    // Reaches from the floor up to y = 0 and keeps the fluids apart, so each bomb meets only its
    // own kind.
    Wall({0, -1.0f, 0}, {0.3f, 2.0f, 1}, "Divider");
    BombController* wet = Bomb({-1.5f, -1.7f, 0});
    BombController* hot = Bomb({1.5f, -1.7f, 0});
    Pour("Water", {-1.5f, 0.5f, 0}, {2.0f, 1.2f});
    Pour("Lava", {1.5f, 0.5f, 0}, {1.0f, 0.4f});
    // The lit bomb destroys itself after exploding, so only the weak handle may be used for it
    // after the wait.
    platform::Weak<BombController> hotAlive(hot);
    Seconds(2.0f);
    EXPECT_TRUE(wet->IsDefused());
    EXPECT_FALSE(wet->HasExploded());
    EXPECT_EQ(LogCount("Exploding"), 1u);
    EXPECT_EQ(LogCount("Exploded"), 1u);
    EXPECT_FALSE(hotAlive) << "gone once its explosion played";
}

// The checks at 0.05 s and about 0.15 s lie on either side of the delay, which leaves room for
// frame rounding.
TEST_F(FluidActors, ObjectDisablerSwitchesTheFluidRendererOffAfterATenthOfASecond)
{
    platform::Node* node = Sleeping("Disabler", {0, 0, 0});
    node->AddComponent<ObjectDisabler>().m_fluidRenderer = m_renderer;
    node->SetActive(true);
    Seconds(0.05f);
    EXPECT_TRUE(m_renderer->IsEnabled());
    Seconds(0.1f);
    EXPECT_FALSE(m_renderer->IsEnabled());
}

// Uses the real character templates instead of MakePerson, so their own colliders and settings
// must work with the fluid. The causes are compared as well, since a death of the wrong kind would
// otherwise pass.
TEST_F(FluidActors, TheCharacterTemplatesDrownUnderWaterAndBurnInLava)
{
    Wall({0, -1.0f, 0}, {0.3f, 2.0f, 1}, "Divider");
    platform::Node* swimmer = platform::Resources::Instantiate("Prefabs/Gameplay/Female");
    swimmer->SetPosition({-1.5f, -1.36f, 0});
    platform::Node* enemy = platform::Resources::Instantiate("Prefabs/Gameplay/Enemy");
    enemy->SetPosition({1.5f, -1.36f, 0});
    Pour("Water", {-1.5f, 0.6f, 0}, {2.4f, 2.0f});
    Pour("Lava", {1.5f, 0.2f, 0}, {0.8f, 0.4f});
    Seconds(3.0f);
    EXPECT_FALSE(swimmer->GetComponent<platform::CapsuleCollider>()->IsEnabled()) << "drowned";
    EXPECT_EQ(swimmer->GetComponent<Person>()->Cause(), DeathCause::DROWNED);
    EXPECT_EQ(enemy->GetComponent<BadGuy>()->Cause(), DeathCause::BURNED);
    EXPECT_EQ(LogCount("enemy dead"), 1u);
}
