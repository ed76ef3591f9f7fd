#include "game/gameplay/DelayedFluidLoader.h"
#include "game/gameplay/FluidCollisionEvents.h"
#include "game/gameplay/FluidParticleCollisionEvents.h"
#include "game/gameplay/FluidReport.h"
#include "game/gameplay/SolverFluidReport.h"
#include "game/gameplay/WaterCollisionTrigger.h"
#include "platform/app/Log.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/fluid/FluidEmitter.h"
#include "platform/fluid/FluidRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace
{
// A fluid-reacting actor that keeps the drowning flag by the shared rule, "under" when any contact passes the
// common test on its collider, and records what it hears.
class DrowningProbe final : public WaterCollisionTrigger
{
  public:
    Weak<Collider> m_collider;
    bool m_drowning = false;
    float m_drowningTimer = 0.0f;
    int m_reports = 0;
    FluidSolver* m_heardFrom = nullptr;
    // Destroyed by this probe during its next call.
    Node* m_destroy = nullptr;
    // Counts the calls where the test can still read them after the probe is gone.
    int* m_calls = nullptr;

    void OnHit(FluidSolver& solver, const FluidContactReport& contacts) override
    {
        ++m_reports;
        if (m_calls)
            ++*m_calls;
        m_heardFrom = &solver;
        bool under = false;
        for (int i = 0; i < contacts.Count() && !under; ++i)
            under = TouchedCollider(contacts, i) == m_collider.Get() && m_collider.Get();
        StoreDrowningFlag(under, m_drowning, m_drowningTimer);
        if (m_destroy)
        {
            Destroy(m_destroy);
            m_destroy = nullptr;
        }
    }

  protected:
    void Update() override
    {
        if (m_drowning)
            m_drowningTimer += Time::deltaTime;
    }
};

class FluidDispatch : public testing::Test
{
  protected:
    FluidDispatch()
    {
        ProjectSettings::ResetToDefaults();
        PhysicsWorld::Get();
        Log::AddSink(m_log);
    }
    ~FluidDispatch() override
    {
        Log::RemoveSink(m_log);
        ProjectSettings::ResetToDefaults();
    }

    // The scene's fluid: solver, updater and dispatcher on one node, m_solver left empty as templates may.
    FluidCollisionEvents& Dispatcher()
    {
        Node* node = Node::Create("Fluid");
        m_solver = &node->AddComponent<FluidSolver>();
        auto& updater = node->AddComponent<FluidFixedUpdater>();
        auto& events = node->AddComponent<FluidCollisionEvents>();
        events.m_fixedUpdater = &updater;
        return events;
    }

    DrowningProbe& Probe(const std::string& name, Collider* collider = nullptr)
    {
        auto& probe = Node::Create(name)->AddComponent<DrowningProbe>();
        probe.m_collider = collider;
        return probe;
    }

    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, const std::string& tag = "Untagged")
    {
        Node* node = Node::Create(name);
        node->tag = tag;
        node->SetPosition(position);
        auto& box = node->AddComponent<BoxCollider>();
        box.m_size = size;
        return box;
    }

    FluidEmitter& Fluid(const std::string& tag, Vector3 centre, Vector3 size)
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

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            m_engine.Tick(Time::fixedDeltaTime);
    }

    Engine m_engine;
    std::shared_ptr<CaptureLogSink> m_log = std::make_shared<CaptureLogSink>();
    FluidSolver* m_solver = nullptr;
};

// Reports written by hand, for the contact test's thresholds.
class HandReport
{
  public:
    void Add(int particle, int colliderId, float distance)
    {
        m_entries.push_back({particle, colliderId, distance});
    }
    FluidContactReport View() const
    {
        return FluidContactReport(m_entries);
    }

  private:
    std::vector<FluidContact> m_entries;
};
} // namespace

TEST_F(FluidDispatch, TheCommonTestNeedsADistanceBelowOneThousandthAndALiveCollider)
{
    BoxCollider& box = Box("Box", {0, 0, 0}, {1, 1, 1});
    struct Case
    {
        float distance;
        bool counts;
    };
    const Case cases[] = {{0.001f, false}, {0.0011f, false}, {0.00099f, true}, {0.0f, true}, {-0.3f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        HandReport report;
        report.Add(0, box.Id(), c.distance);
        EXPECT_EQ(WaterCollisionTrigger::TouchedCollider(report.View(), 0), c.counts ? &box : nullptr);
    }
    HandReport unknown;
    unknown.Add(0, 999999, -1.0f);
    EXPECT_EQ(WaterCollisionTrigger::TouchedCollider(unknown.View(), 0), nullptr);
}

TEST_F(FluidDispatch, ActorsSubscribeOnlyWhenAnActiveDispatcherExists)
{
    DrowningProbe& early = Probe("Early");
    FluidCollisionEvents& events = Dispatcher();
    events.GetNode().SetActive(false);
    DrowningProbe& whileInactive = Probe("WhileInactive");
    events.GetNode().SetActive(true);
    DrowningProbe& late = Probe("Late");
    EXPECT_EQ(FluidCollisionEvents::GetCollisionEvent(), &events);
    // The template left m_solver empty: the solver on the dispatcher's node is used.
    EXPECT_EQ(FluidCollisionEvents::GetSolver(), m_solver);
    Step(3);
    EXPECT_EQ(early.m_reports, 0);
    EXPECT_FALSE(early.m_solver);
    EXPECT_EQ(whileInactive.m_reports, 0);
    EXPECT_EQ(late.m_reports, 3);
    EXPECT_EQ(late.m_heardFrom, m_solver);
    EXPECT_EQ(late.m_solver.Get(), m_solver);
    // Deactivating an actor does not unsubscribe it.
    late.GetNode().SetActive(false);
    Step();
    EXPECT_EQ(late.m_reports, 4);
}

TEST_F(FluidDispatch, AReportWithoutContactsClearsEveryDrowningFlagAndTheNextStretchStartsFromZero)
{
    Dispatcher();
    BoxCollider& floor = Box("Floor", {0, -0.25f, 0}, {4, 0.5f, 1});
    DrowningProbe& a = Probe("A", &floor);
    DrowningProbe& b = Probe("B", &floor);
    FluidEmitter& water = Fluid("Water", {0, 0.3f, 0}, {1, 0.5f, 1});
    Step(30);
    ASSERT_TRUE(a.m_drowning && b.m_drowning);
    EXPECT_GT(a.m_drowningTimer, 0.3f);
    // The water goes: the next report is empty and both flags drop.
    water.GetNode().SetActive(false);
    Step();
    EXPECT_FALSE(a.m_drowning);
    EXPECT_FALSE(b.m_drowning);
    water.GetNode().SetActive(true);
    int steps = 0;
    while (!a.m_drowning && steps < 30)
    {
        Step();
        ++steps;
    }
    ASSERT_TRUE(a.m_drowning);
    // The first report that finds it under again restarted the timer; one frame has run since.
    EXPECT_LE(a.m_drowningTimer, Time::fixedDeltaTime * 1.01f);
}

TEST_F(FluidDispatch, AnActorDestroyedDuringTheDispatchHearsNothingMore)
{
    Dispatcher();
    DrowningProbe& killer = Probe("Killer");
    DrowningProbe& victim = Probe("Victim");
    int victimCalls = 0;
    victim.m_calls = &victimCalls;
    Weak<DrowningProbe> gone(&victim);
    killer.m_destroy = &victim.GetNode();
    Step();
    EXPECT_EQ(killer.m_reports, 1);
    EXPECT_EQ(victimCalls, 0);
    EXPECT_FALSE(gone);
    Step(2);
    EXPECT_EQ(killer.m_reports, 3);
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(m_solver->ContactListenerCount(), 1);
}

TEST_F(FluidDispatch, DisablingTheDispatcherStopsReportsAndLeavesTheFlagsAsTheyWere)
{
    FluidCollisionEvents& events = Dispatcher();
    BoxCollider& floor = Box("Floor", {0, -0.25f, 0}, {4, 0.5f, 1});
    DrowningProbe& probe = Probe("Probe", &floor);
    Fluid("Water", {0, 0.3f, 0}, {1, 0.5f, 1});
    Step(10);
    ASSERT_TRUE(probe.m_drowning);
    const int heard = probe.m_reports;
    const float timer = probe.m_drowningTimer;
    events.SetEnabled(false);
    Step(30);
    EXPECT_EQ(probe.m_reports, heard);
    // Still under fluid as far as it knows: it keeps counting towards drowning.
    EXPECT_TRUE(probe.m_drowning);
    EXPECT_GT(probe.m_drowningTimer, timer + 0.4f);
    events.SetEnabled(true);
    Step();
    EXPECT_EQ(probe.m_reports, heard + 1);
}

TEST_F(FluidDispatch, WaterTouchingTwoLavaCollidersWritesTwoLines)
{
    Dispatcher();
    // Two lava-tagged blocks side by side; a single water particle rests on the seam between them.
    Box("LavaLeft", {-0.5f, -0.25f, 0}, {1, 0.5f, 1}, "Lava");
    Box("LavaRight", {0.5f, -0.25f, 0}, {1, 0.5f, 1}, "Lava");
    FluidEmitter& drop = Fluid("Water", {0, 0.06f, 0}, {0.05f, 0.05f, 1});
    drop.GetNode().AddComponent<FluidParticleCollisionEvents>();
    Step(10);
    ASSERT_EQ(drop.ParticleCount(), 1);
    m_log->Clear();
    Step();
    EXPECT_EQ(m_log->Count("Water and lava"), 2u);
    // Lava touching lava, or water touching untagged colliders, writes nothing.
    Box("Plain", {0, 1.0f, 0}, {4, 0.2f, 1});
    m_log->Clear();
    Step(5);
    EXPECT_EQ(m_log->Count("Water and lava"), 10u);
}

TEST_F(FluidDispatch, TheActorsReportNamesKindsByTheEmittersTag)
{
    Dispatcher();
    Box("Floor", {0, -0.25f, 0}, {6, 0.5f, 1});
    FluidEmitter& water = Fluid("Water", {-1.5f, 0.2f, 0}, {0.3f, 0.3f, 1});
    FluidEmitter& lava = Fluid("Lava", {0, 0.2f, 0}, {0.3f, 0.3f, 1});
    FluidEmitter& other = Fluid("Untagged", {1.5f, 0.2f, 0}, {0.3f, 0.3f, 1});
    Step(10);
    const FluidContactReport contacts = m_solver->GetContactReport();
    SolverFluidReport report(*m_solver, contacts);
    for (int p = 0; p < m_solver->GetParticleCount(); ++p)
    {
        const FluidEmitter* owner = m_solver->GetParticleEmitter(p);
        const FluidKind expected = owner == &water  ? FluidKind::WATER
                                   : owner == &lava ? FluidKind::LAVA
                                                    : FluidKind::NONE;
        ASSERT_EQ(report.KindOf(p), expected);
        EXPECT_EQ(report.ParticlePosition(p), m_solver->GetParticlePosition(p));
    }
    EXPECT_GT(other.ParticleCount(), 0);
    ASSERT_GT(report.Count(), 0);
    EXPECT_NE(report.ResolveCollider(report.ColliderId(0)), nullptr);
    // Ending a particle's life through the report: its emitter loses it with the next step.
    const int before = water.ParticleCount();
    for (int p = 0; p < m_solver->GetParticleCount(); ++p)
        if (m_solver->GetParticleEmitter(p) == &water)
        {
            report.KillParticle(p);
            break;
        }
    Step();
    EXPECT_EQ(water.ParticleCount(), before - 1);
}

TEST_F(FluidDispatch, FluidObjectsBecomeActiveAFifthOfASecondAfterTheLoader)
{
    Node* first = Node::Create("First");
    Node* second = Node::Create("Second");
    first->SetActive(false);
    second->SetActive(false);
    Node* loaderNode = Node::Create("Loader");
    loaderNode->SetActive(false);
    auto& loader = loaderNode->AddComponent<DelayedFluidLoader>();
    loader.m_fluidObjects = {first, nullptr, second};
    loaderNode->SetActive(true);
    // 0.2 s is twelve steps of 1/60 s.
    Step(11);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    Step(2);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
}

TEST_F(FluidDispatch, TheShippedFluidTemplatesMakeAWorkingDispatcher)
{
    ASSERT_TRUE(Resources::SetRoot(PINFLOW_ASSETS_DIR));
    Node* fluid = Resources::Instantiate("Prefabs/Gameplay/Fluid");
    ASSERT_TRUE(fluid);
    Box("Floor", {0, -0.25f, 0}, {4, 0.5f, 1});
    DrowningProbe& probe = Probe("Probe", Node::FindByName("Floor")->GetComponent<Collider>());
    Node* water = Resources::Instantiate("Prefabs/Gameplay/Water");
    ASSERT_TRUE(water);
    water->SetPosition({0, 1, 0});
    water->GetComponent<FluidEmitter>()->Refill();
    Step(60);
    EXPECT_EQ(FluidCollisionEvents::GetSolver(), fluid->GetComponent<FluidSolver>());
    EXPECT_TRUE(probe.m_drowning);
    EXPECT_GT(water->GetComponent<FluidEmitter>()->ParticleCount(), 100);
    auto* renderer = fluid->GetComponent<FluidRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->IsFluidDrawn());
}
