#include "TestFluids.h"

#include "platform/app/Log.h"
#include "platform/data/ProjectSettings.h"
#include "platform/fluid/FluidEmitter.h"
#include "platform/fluid/FluidFixedUpdater.h"
#include "platform/fluid/FluidSolver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

using namespace platform;

namespace
{
// The scene's solver and its updater in an engine with the physics world, and helpers to place boxes and fluid.
class FluidScene : public testing::Test
{
  protected:
    FluidScene()
    {
        ProjectSettings::ResetToDefaults();
        PhysicsWorld::Get();
        Node* node = Node::Create("Fluid");
        m_solver = &node->AddComponent<FluidSolver>();
        testing_support::AddTestFluids(*m_solver);
        node->AddComponent<FluidFixedUpdater>();
    }
    ~FluidScene() override
    {
        ProjectSettings::ResetToDefaults();
    }

    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false)
    {
        Node* node = Node::Create(name);
        node->SetPosition(position);
        auto& box = node->AddComponent<BoxCollider>();
        box.m_size = size;
        box.m_isTrigger = trigger;
        return box;
    }

    // A floor with a wall on each side, `inner` from x to each wall's inner face.
    void Tank(const std::string& name, float x, float inner)
    {
        Box(name + "Floor", {x, -0.25f, 0}, {2 * inner + 1, 0.5f, 1});
        Box(name + "Left", {x - inner - 0.25f, 1, 0}, {0.5f, 2, 1});
        Box(name + "Right", {x + inner + 0.25f, 1, 0}, {0.5f, 2, 1});
    }

    FluidEmitter& Pour(const std::string& tag, Vector3 centre, Vector2 size)
    {
        Node* node = Node::Create(tag);
        node->SetActive(false);
        node->tag = tag;
        node->SetPosition(centre);
        auto& emitter = node->AddComponent<FluidEmitter>();
        emitter.m_size = size;
        node->SetActive(true);
        return emitter;
    }

    void Step(int steps)
    {
        for (int i = 0; i < steps; ++i)
            m_engine.Tick(Time::fixedDeltaTime);
    }

    Engine m_engine;
    FluidSolver* m_solver = nullptr;
};
} // namespace

TEST_F(FluidScene, LavaFlowsSlowerAndThickerThanWater)
{
    // The same block of each, released against the back of its own long trough: how far its front runs in a second.
    for (const auto& [tag, x] : {std::pair{"Water", 0.0f}, std::pair{"Lava", 20.0f}})
    {
        Box(std::string(tag) + "Floor", {x + 5.0f, -0.25f, 0}, {10.0f, 0.5f, 1});
        Box(std::string(tag) + "Back", {x - 0.25f, 1.0f, 0}, {0.5f, 2.0f, 1});
        Pour(tag, {x + 0.3f, 0.5f, 0}, {0.6f, 1.0f});
    }
    Step(60);
    float waterFront = 0.0f;
    float lavaFront = 0.0f;
    for (int i = 0; i < m_solver->Simulation().GetParticleCount(); ++i)
    {
        const Vector3 p = m_solver->ParticlePosition(i);
        if (m_solver->MaterialOf(i) == m_solver->MaterialIndex("Water"))
            waterFront = std::max(waterFront, p.x);
        else
            lavaFront = std::max(lavaFront, p.x - 20.0f);
    }
    EXPECT_GT(lavaFront, 0.7f) << "lava flows";
    EXPECT_GT(waterFront, 1.25f * lavaFront) << "water flows clearly farther";
}

TEST_F(FluidScene, TriggersAndPassThroughCollidersAreReportedAndLetTheFluidThrough)
{
    // Three tanks side by side, each with a small box in the water; a solid box is kept dry, for comparison.
    const struct
    {
        const char* name;
        bool trigger;
        bool passThrough;
        bool filled;
    } cases[] = {{"trigger", true, false, true}, {"pass-through", false, true, true}, {"solid", false, false, false}};
    std::vector<BoxCollider*> boxes;
    float x = 0.0f;
    for (const auto& c : cases)
    {
        const std::string name = c.name;
        Tank(name, x, 1.0f);
        BoxCollider& box = Box(name, {x, 0.2f, 0}, {0.3f, 0.3f, 1}, c.trigger);
        box.m_fluidPassThrough = c.passThrough;
        boxes.push_back(&box);
        Pour("Water", {x, 0.5f, 0}, {2.0f, 0.8f});
        x += 10.0f;
    }
    Step(60);
    std::set<Collider*> touched;
    for (const FluidContact& contact : m_solver->Contacts())
        if (contact.distance < 0.001f)
            touched.insert(m_solver->ResolveCollider(contact.colliderId));
    for (size_t k = 0; k < boxes.size(); ++k)
    {
        SCOPED_TRACE(cases[k].name);
        EXPECT_TRUE(touched.count(boxes[k]));
        EXPECT_TRUE(touched.count(Node::FindByName(std::string(cases[k].name) + "Floor")->GetComponent<Collider>()));
        const Vector3 centre = boxes[k]->GetNode().Position();
        int inside = 0;
        for (int i = 0; i < m_solver->Simulation().GetParticleCount(); ++i)
        {
            const Vector3 p = m_solver->ParticlePosition(i);
            inside += std::abs(p.x - centre.x) < 0.1f && std::abs(p.y - centre.y) < 0.1f ? 1 : 0;
        }
        if (cases[k].filled)
            EXPECT_GT(inside, 3) << "water fills the box's volume";
        else
            EXPECT_EQ(inside, 0) << "water is kept out of a solid box";
    }
}

// The solver knows only the fluids its data lists: an emitter pours the one its node's tag names, with that one's
// settings and look, a tag no fluid has pours nothing and says so, and re-tagging an emitter changes what its
// particles count as from then on.
TEST_F(FluidScene, EmittersPourTheNamedFluidTheirTagGives)
{
    FluidSolver& solver = Node::Create("Other")->AddComponent<FluidSolver>();
    FluidMaterialSettings oil;
    oil.tag = "Oil";
    oil.color = {0.3f, 0.25f, 0.1f, 1.0f};
    FluidMaterialSettings syrup;
    syrup.tag = "Syrup";
    syrup.viscosity = 8.0f;
    EXPECT_EQ(solver.AddMaterial(oil), 0);
    EXPECT_EQ(solver.AddMaterial(syrup), 1);
    auto log = std::make_shared<CaptureLogSink>();
    Log::AddSink(log);
    auto pour = [&](const char* tag) {
        Node* node = Node::Create(tag);
        node->SetActive(false);
        node->tag = tag;
        FluidEmitter& emitter = node->AddComponent<FluidEmitter>();
        emitter.m_solver = &solver;
        node->SetActive(true);
        return &emitter;
    };
    FluidEmitter* syrupEmitter = pour("Syrup");
    FluidEmitter* nothing = pour("Honey");
    Log::RemoveSink(log);

    ASSERT_GT(syrupEmitter->ParticlesMade(), 0);
    EXPECT_EQ(nothing->ParticlesMade(), 0);
    EXPECT_TRUE(log->Contains("FluidEmitter 'Honey' is tagged \"Honey\", which names none of the solver's fluids"));
    const int particle = solver.Simulation().GetParticleCount() - 1;
    EXPECT_EQ(solver.MaterialOf(particle), solver.MaterialIndex("Syrup"));
    const FluidMaterialSettings* look =
        solver.SettingsOfSimulationMaterial(solver.Simulation().GetParticleMaterial(particle));
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->tag, "Syrup");
    syrupEmitter->GetNode().tag = "Oil";
    EXPECT_EQ(solver.MaterialOf(particle), solver.MaterialIndex("Oil"));
    EXPECT_EQ(solver.MaterialIndex("Water"), -1);
}

TEST_F(FluidScene, EachColliderFindsItsOwnContactsInReportOrder)
{
    BoxCollider& floor = Box("Floor", {0, -0.25f, 0}, {3, 0.5f, 1});
    BoxCollider& left = Box("Left", {-1.25f, 1, 0}, {0.5f, 2, 1});
    Box("Right", {1.25f, 1, 0}, {0.5f, 2, 1});
    Pour("Water", {0, 0.5f, 0}, {2.0f, 0.8f});
    for (int step = 0; step < 30; ++step)
    {
        Step(1);
        for (const Collider* collider : {static_cast<const Collider*>(&floor), static_cast<const Collider*>(&left)})
        {
            std::vector<int> expected;
            for (int i = 0; i < static_cast<int>(m_solver->Contacts().size()); ++i)
                if (m_solver->Contacts()[static_cast<size_t>(i)].colliderId == collider->Id())
                    expected.push_back(i);
            const std::span<const int> found = m_solver->ContactsOf(collider->Id());
            ASSERT_EQ(std::vector<int>(found.begin(), found.end()), expected) << "step " << step;
        }
    }
    EXPECT_FALSE(m_solver->ContactsOf(floor.Id()).empty());
    EXPECT_TRUE(m_solver->ContactsOf(-5).empty());
}

// A kinematic box the size of a leg, hung from its hip and swung to and fro as it is carried through a pool at a
// walk, placed by code each step as an animation moves limbs. Pushing softly it parts the water: no particle stays
// inside it and none is thrown above the waist. The contrasts show what the test catches: a hard push flings the
// water it sweeps, and letting the water through leaves it standing inside the leg.
TEST_F(FluidScene, ASoftlyPushingWalkerPartsThePoolWithoutFlingingIt)
{
    // A figure's leg and walk: the water is over the knee; the waist is at the top of the leg.
    constexpr float DEPTH = 0.25f;
    constexpr float WALK_SPEED = 2.5f;
    const Vector3 legSize(0.17f, 0.42f, 1.0f);
    const float waist = 0.03f + legSize.y;
    const struct
    {
        const char* name;
        bool soft;
        bool passThrough;
    } cases[] = {{"soft", true, false}, {"hard", false, false}, {"pass-through", false, true}};
    std::vector<Node*> legs;
    float x = 0.0f;
    // One pool per case, far apart.
    for (const auto& c : cases)
    {
        const std::string name = c.name;
        Tank(name, x, 2.25f);
        Pour("Water", {x, 0.5f * DEPTH, 0}, {4.5f, DEPTH});
        BoxCollider& leg = Box(name, {x - 1.6f, 0.03f + legSize.y, 0}, legSize);
        leg.m_center = Vector3(0, -0.5f * legSize.y, 0);
        leg.GetNode().AddComponent<Rigidbody>().m_isKinematic = true;
        leg.m_fluidSoftPush = c.soft;
        leg.m_fluidPassThrough = c.passThrough;
        legs.push_back(&leg.GetNode());
        x += 10.0f;
    }
    Step(90);
    std::vector<int> mostInside(legs.size(), 0);
    std::vector<float> highest(legs.size(), 0.0f);
    const int steps = static_cast<int>(3.2f / (WALK_SPEED * Time::fixedDeltaTime));
    for (int step = 0; step < steps; ++step)
    {
        const float swing = 25.0f * std::sin(2.0f * 3.14159265f * step * Time::fixedDeltaTime / 0.6f);
        for (Node* leg : legs)
        {
            leg->SetPosition(leg->Position() + Vector3(WALK_SPEED * Time::fixedDeltaTime, 0, 0));
            leg->SetEulerAngles(Vector3(0, 0, swing));
        }
        Step(1);
        for (size_t k = 0; k < legs.size(); ++k)
        {
            const Vector3 hip = legs[k]->Position();
            const float angle = glm::radians(legs[k]->EulerAngles().z);
            int inside = 0;
            for (int i = 0; i < m_solver->Simulation().GetParticleCount(); ++i)
            {
                const Vector3 p = m_solver->ParticlePosition(i);
                if (std::abs(p.x - 10.0f * k) > 3.0f)
                    continue;
                highest[k] = std::max(highest[k], p.y);
                // In the leg's own frame, from its hip.
                const float dx = p.x - hip.x;
                const float dy = p.y - hip.y;
                const float across = std::cos(angle) * dx + std::sin(angle) * dy;
                const float down = std::sin(angle) * dx - std::cos(angle) * dy;
                inside += std::abs(across) < 0.5f * legSize.x - 0.01f && down > 0.01f && down < legSize.y - 0.01f;
            }
            mostInside[k] = std::max(mostInside[k], inside);
        }
    }
    EXPECT_EQ(mostInside[0], 0) << "the soft walker keeps the water out";
    EXPECT_LT(highest[0], waist) << "nor throws it above the waist";
    EXPECT_GE(highest[1], waist) << "a hard push flings the water";
    EXPECT_GT(mostInside[2], 0) << "letting the water through leaves it inside";
}
