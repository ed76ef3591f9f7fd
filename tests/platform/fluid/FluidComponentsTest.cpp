/*
 * Runs the fluid components together in a live engine and checks what a scene can observe of them.
 * Emitters put particles into the solver, the fixed updater advances it once per engine step, and
 * the solver then hands its contact report to the listeners; a force zone acts on the same
 * particles and a renderer mirrors them. The tests build a scene from the fixture's helpers, tick
 * whole fixed steps and then read the solver's state. The last test needs no scene objects of its
 * own: it loads the table of fluid kinds from asset files.
 */
#include "FluidSceneFixture.h"

#include "platform/data/NodeBuilder.h"
#include "platform/data/Resources.h"
#include "platform/fluid/FluidForceZone.h"
#include "platform/fluid/FluidRenderer.h"
#include "platform/physics/ColliderRegistry.h"

#include <glm/geometric.hpp>

#include <set>
#include <string>
#include <vector>

using namespace platform;

namespace
{
class FluidComponents : public testing_support::FluidSceneTest
{
};

// Records the calls it receives, by name.
class Recorder final : public Component
{
  public:
    // Owned by the test and shared by its recorders, so the entries show the order of calls across
    // them. It has to be set before the first report, as Heard uses it unchecked.
    std::vector<std::string>* log = nullptr;
    std::string name;
    // What to do, once, on the next call.
    FluidSolver* removeFrom = nullptr;
    FluidContactListener removeWhom;
    Node* destroy = nullptr;
    Recorder* addOther = nullptr;

    // Logs first and acts afterwards, so a recorder's own entry is there even when its action
    // changes the listener list. Each pointer is cleared once its action is done, which is what
    // limits the action to a single call.
    void Heard(FluidSolver& solver, const FluidContactReport& report)
    {
        log->push_back(name + (report.Count() > 0 ? ":contacts" : ":empty"));
        if (removeFrom)
        {
            removeFrom->RemoveContactListener(removeWhom);
            removeFrom = nullptr;
        }
        if (destroy)
        {
            Destroy(destroy);
            destroy = nullptr;
        }
        if (addOther)
        {
            solver.AddContactListener(Bind(addOther, &Recorder::Heard), addOther);
            addOther = nullptr;
        }
    }
};
} // namespace

TEST_F(FluidComponents, AnEmitterFillsItsShapeWithTheKindOfItsTagAndTakesItsParticlesAlong)
{
    Container(2.0f, 2.0f);
    FluidEmitter& water = Water({0.5f, 0.6f, 0}, {0.8f, 1.0f, 1});
    FluidEmitter& lava = Water({1.5f, 0.6f, 0}, {0.6f, 1.0f, 1}, "Lava");
    Step();
    const float spacing = m_solver->m_particleSpacing;
    // A particle stands for a square of one spacing a side, so count times spacing squared is the
    // filled area: 0.8 x 1.0 = 0.8 for the water.
    EXPECT_NEAR(water.ParticleCount() * spacing * spacing, 0.8f, 0.05f);
    EXPECT_EQ(m_solver->GetParticleCount(), water.ParticleCount() + lava.ParticleCount());
    EXPECT_EQ(water.Kind(), m_solver->KindForTag("Water"));
    EXPECT_EQ(lava.Kind(), m_solver->KindForTag("Lava"));
    EXPECT_NE(water.Kind(), lava.Kind());
    std::set<std::string> tags;
    for (int i = 0; i < m_solver->GetParticleCount(); ++i)
    {
        FluidEmitter* owner = m_solver->GetParticleEmitter(i);
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(m_solver->GetParticleTag(i), owner->GetNode().tag);
        EXPECT_EQ(m_solver->GetParticleKind(i), owner->Kind());
        tags.insert(owner->GetNode().tag);
    }
    EXPECT_EQ(tags, (std::set<std::string>{"Lava", "Water"}));
    EXPECT_EQ(m_solver->GetParticleEmitter(-1), nullptr);
    EXPECT_EQ(m_solver->GetParticleTag(1 << 20), "");

    // Deactivated, its particles go with the next step; active again, it fills anew.
    const int lavaCount = lava.ParticleCount();
    water.GetNode().SetActive(false);
    Step();
    EXPECT_EQ(m_solver->GetParticleCount(), lavaCount);
    water.GetNode().SetActive(true);
    Step();
    EXPECT_GT(water.ParticleCount(), 0);
}

TEST_F(FluidComponents, LavaFlowsSlowerThanWater)
{
    // The same block of each, released in its own wide trough: how far the front runs in one second.
    const auto front = [this](const std::string& tag, float originX) {
        // The floor spans originX to originX + 6 with its top at y = 0, and the back wall's face
        // is at originX. The block starts against that wall, 0.6 wide, and can only run to the
        // right.
        Box(tag + "Floor", {originX + 3.0f, -0.25f, 0}, {6.0f, 0.5f, 1});
        Box(tag + "Back", {originX - 0.25f, 1.0f, 0}, {0.5f, 2.0f, 1});
        return &Water({originX + 0.3f, 0.5f, 0}, {0.6f, 1.0f, 1}, tag);
    };
    FluidEmitter* water = front("Water", 0.0f);
    FluidEmitter* lava = front("Lava", 10.0f);
    Step(60);
    float waterFront = 0.0f;
    float lavaFront = 0.0f;
    for (int i = 0; i < m_solver->GetParticleCount(); ++i)
    {
        const Vector3 p = m_solver->GetParticlePosition(i);
        if (m_solver->GetParticleEmitter(i) == water)
            waterFront = std::max(waterFront, p.x);
        else if (m_solver->GetParticleEmitter(i) == lava)
            lavaFront = std::max(lavaFront, p.x - 10.0f);
    }
    // Both fronts are measured from their own trough's back wall, hence the 10 taken off for lava.
    // The blocks start with their front at 0.6, so passing 0.7 shows that the lava moved at all
    // and the ratio is not won by a lava that stands still.
    EXPECT_GT(waterFront, 1.5f * lavaFront);
    EXPECT_GT(lavaFront, 0.7f);
}

TEST_F(FluidComponents, ReportsNameTheCollidersTriggersIncluded)
{
    Container(2.0f, 2.0f);
    BoxCollider& coin = Box("Coin", {1.0f, 0.3f, 0}, {0.3f, 0.3f, 1}, "Coin", true);
    Water({1.0f, 0.6f, 0}, {2.0f, 1.0f, 1});
    Step(60);
    std::set<Collider*> touched;
    for (const FluidContact& c : m_solver->GetContacts())
    {
        // The report also holds particles that are merely within contact range; this keeps the
        // ones that touch or are inside.
        if (c.distance < 0.001f)
            touched.insert(FluidSolver::GetCollider(c.colliderId));
    }
    EXPECT_TRUE(touched.count(&coin)) << "the trigger is reported";
    EXPECT_TRUE(touched.count(ColliderRegistry::Find(1)) || !touched.empty());
    Collider* floor = Node::FindByName("Floor")->GetComponent<Collider>();
    EXPECT_TRUE(touched.count(floor));
    EXPECT_EQ(FluidSolver::GetCollider(987654), nullptr);
}

TEST_F(FluidComponents, TheUpdaterStartsAndStopsTheSimulation)
{
    Container(2.0f, 2.0f);
    FluidEmitter& water = Water({1.0f, 1.0f, 0}, {0.5f, 0.5f, 1});
    std::vector<std::string> log;
    Recorder& recorder = m_fluidNode->AddComponent<Recorder>();
    recorder.log = &log;
    recorder.name = "r";
    m_solver->AddContactListener(Bind(&recorder, &Recorder::Heard), &recorder);
    Step(3);
    EXPECT_EQ(log.size(), 3u);
    m_updater->SetEnabled(false);
    // Compared exactly below: with the updater off, ten engine steps must not move the particle at
    // all.
    const Vector3 before = m_solver->GetParticlePosition(0);
    Step(10);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(m_solver->GetParticlePosition(0), before);
    m_updater->SetEnabled(true);
    Step();
    // One more entry, not eleven: the ten steps missed while disabled are not made up for.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_GT(water.ParticleCount(), 0);
}

TEST_F(FluidComponents, ListenersHearEachStepInOrderAndChangesTakeEffectMidRound)
{
    std::vector<std::string> log;
    std::vector<Recorder*> r;
    for (const char* name : {"a", "b", "c", "d"})
    {
        Recorder& rec = Node::Create(name)->AddComponent<Recorder>();
        rec.log = &log;
        rec.name = name;
        r.push_back(&rec);
    }
    // Only a, b and c are registered here; d joins later, through a's addOther.
    for (int i = 0; i < 3; ++i)
        m_solver->AddContactListener(Bind(r[i], &Recorder::Heard), r[i]);
    // a removes c, b destroys c's node... c is gone either way; a also adds d, heard from the next step.
    r[0]->removeFrom = m_solver;
    // A newly made Bind of the same object and method is enough to find the listener; the original
    // callback need not be kept.
    r[0]->removeWhom = Bind(r[2], &Recorder::Heard);
    r[0]->addOther = r[3];
    Step();
    // Without an emitter there are no contacts, hence ":empty". c is removed before its turn
    // comes, and d, added during the round, has to wait for the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"a:empty", "b:empty"}));
    log.clear();
    // b destroys d's node during the round: d, later in the list, hears nothing more.
    r[1]->destroy = &r[3]->GetNode();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:empty", "b:empty"}));
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:empty", "b:empty"}));
    // Four were added and c was removed, which leaves three: d's entry still counts although its
    // node was destroyed.
    EXPECT_EQ(m_solver->ContactListenerCount(), 3);
    m_solver->RemoveContactListener(Bind(r[0], &Recorder::Heard));
    // Removing a listener that is no longer there does nothing, so the count drops by one, not
    // two.
    m_solver->RemoveContactListener(Bind(r[0], &Recorder::Heard));
    EXPECT_EQ(m_solver->ContactListenerCount(), 2);
}

TEST_F(FluidComponents, AForceZonePushesOnlyWhileEnabled)
{
    Container(4.0f, 4.0f);
    Water({2.0f, 1.5f, 0}, {4.0f, 3.0f, 1});
    Node* zoneNode = Node::Create("Zone");
    zoneNode->SetPosition({2.0f, 1.5f, 0});
    FluidForceZone& zone = zoneNode->AddComponent<FluidForceZone>();
    zone.m_radius = 1.2f;
    zone.m_intensity = 400.0f;
    zone.m_falloff = 0.5f;
    // Off from the start, so that the water first settles undisturbed around the zone's centre.
    zone.SetEnabled(false);
    // Counts the particles within 0.6 of the zone's centre, half the zone's radius, so a particle
    // lingering near the rim does not matter.
    const auto near = [&] {
        int n = 0;
        for (int i = 0; i < m_solver->GetParticleCount(); ++i)
            n += glm::length(Vector3(m_solver->GetParticlePosition(i)) - zoneNode->Position()) < 0.6f ? 1 : 0;
        return n;
    };
    Step(30);
    // Without water there to begin with, the zero expected after the push would prove nothing.
    ASSERT_GT(near(), 100);
    zone.SetEnabled(true);
    Step(6);
    EXPECT_EQ(near(), 0);
    zone.SetEnabled(false);
    Step(120);
    EXPECT_GT(near(), 50);
}

TEST_F(FluidComponents, TheRendererShowsPositionsKindsAndColoursUntilDisabled)
{
    Container(2.0f, 2.0f);
    Water({0.5f, 0.5f, 0}, {0.5f, 0.5f, 1});
    Water({1.5f, 0.5f, 0}, {0.5f, 0.5f, 1}, "Lava");
    FluidRenderer& renderer = m_fluidNode->AddComponent<FluidRenderer>();
    Step(2);
    EXPECT_TRUE(renderer.IsFluidDrawn());
    // Has to hold before the loop, which uses one index for both the renderer's and the solver's
    // particles.
    ASSERT_EQ(renderer.Count(), m_solver->GetParticleCount());
    bool sawLava = false;
    for (int i = 0; i < renderer.Count(); ++i)
    {
        const Vector3 p = m_solver->GetParticlePosition(i);
        EXPECT_EQ(renderer.Position(i), Vector2(p.x, p.y));
        EXPECT_EQ(renderer.Kind(i), m_solver->GetParticleKind(i));
        if (m_solver->GetParticleTag(i) == "Lava")
        {
            sawLava = true;
            EXPECT_TRUE(renderer.Glows(renderer.Kind(i)));
        }
    }
    // The glow check runs only for lava particles, so this makes sure that it ran.
    EXPECT_TRUE(sawLava);
    // Relies on Water being the first of the solver's kinds, index 0.
    EXPECT_EQ(renderer.ColorOf(m_solver->KindForTag("Water")), m_solver->GetKind(0).m_color);
    EXPECT_NE(renderer.ColorOf(m_solver->KindForTag("Lava")), renderer.ColorOf(m_solver->KindForTag("Water")));
    renderer.SetEnabled(false);
    EXPECT_FALSE(renderer.IsFluidDrawn());
}

TEST_F(FluidComponents, KindsComeFromTheMaterialsAsset)
{
    ASSERT_TRUE(Resources::SetRoot(std::string(PINFLOW_TEST_DATA_DIR) + "/platform/fluid"));
    std::string error;
    auto materials = std::dynamic_pointer_cast<FluidMaterials>(Resources::LoadAsset("Fluid/Materials", &error));
    // Null both when loading fails and when the asset is of another type, as the cast then yields
    // null.
    ASSERT_TRUE(materials) << error;
    ASSERT_EQ(materials->m_kinds.size(), 2u);
    EXPECT_EQ(materials->m_kinds[1].m_tag, "Lava");
    EXPECT_FLOAT_EQ(materials->m_kinds[1].m_viscosity, 30.0f);
    EXPECT_TRUE(materials->m_kinds[1].m_glows);
    // A kind listed twice, a density of zero: the asset does not load, and says where.
    EXPECT_FALSE(Resources::LoadAsset("Fluid/BadMaterials", &error));
    // The one message names both faults. Indices count from zero, so the repeated tag is reported
    // at the second entry, not at the first one that uses it.
    EXPECT_NE(error.find("m_kinds[1].m_tag"), std::string::npos) << error;
    EXPECT_NE(error.find("m_density"), std::string::npos) << error;
    // The same asset path is loaded again below; only the root decides whether the test's file or
    // the game's is read.
    Resources::SetRoot(PINFLOW_ASSETS_DIR);
    // The game's own asset loads too.
    auto shipped = std::dynamic_pointer_cast<FluidMaterials>(Resources::LoadAsset("Fluid/Materials", &error));
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(shipped->m_kinds[0].m_tag, "Water");
}
