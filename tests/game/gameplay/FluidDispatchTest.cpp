/*
 * Drives a fluid solver frame by frame and checks how its contact reports reach the components
 * listening for them. The fixture puts solver, updater and dispatcher on one holder node; the
 * tests then add walls, emitters and listeners, run frames, and read counters, drowning flags or
 * log lines. A listener gets its solver as it is created, so the holder has to be active by then.
 * Reports come once per physics step, not per frame, and also when nothing touches.
 */
#include "GameplayTestScene.h"

#include "game/gameplay/DelayedFluidLoader.h"
#include "game/gameplay/FluidCollisionEvents.h"
#include "game/gameplay/FluidParticleCollisionEvents.h"
#include "platform/fluid/FluidEmitter.h"
#include "platform/fluid/FluidFixedUpdater.h"
#include "platform/fluid/TestFluids.h"
#include "platform/physics/BoxCollider.h"

namespace
{
// Counts the reports it hears.
class ReportCounter final : public WaterCollisionTrigger
{
  public:
    int reports = 0;
    // Size of the latest report alone, overwritten at each step; it can be zero, because empty
    // reports are delivered too.
    size_t lastCount = 0;
    void OnHit(platform::FluidSolver&, const ContactReport& contacts) override
    {
        ++reports;
        lastCount = contacts.size();
    }
};

// Keeps a drowning flag by the shared rule, under when a contact passing the common test touches its collider;
// counts its calls where the test can read them after it is gone, and may destroy a node during its next call.
class DrowningProbe final : public WaterCollisionTrigger
{
  public:
    // Held weakly, so that a collider destroyed during a test reads as null here instead of
    // dangling.
    platform::Weak<platform::Collider> collider;
    bool m_drowning = false;
    float m_drowningTimer = 0.0f;
    // Points at an int of the test, which must outlive the probe. A probe whose node is destroyed
    // can then still be checked through that int.
    int* calls = nullptr;
    platform::Node* destroy = nullptr;

    void OnHit(platform::FluidSolver& solver, const ContactReport& contacts) override
    {
        if (calls)
            ++*calls;
        bool under = false;
        // The null check on the collider comes before the comparison: a probe without a collider
        // would otherwise match any contact whose id resolves to null. An empty report skips the
        // loop and leaves under false, which is how the flag gets cleared.
        for (const platform::FluidContact& c : contacts)
            under = under || (c.distance < FluidReport::CONTACT_DISTANCE && collider.Get() &&
                              solver.ResolveCollider(c.colliderId) == collider.Get());
        // Called for every report, touching or not, and given the timer as well, since a stretch
        // that begins anew has to begin its time anew.
        StoreDrowningFlag(under, m_drowning, m_drowningTimer);
        if (destroy)
        {
            // Destroy only marks the node, which stays in memory for the rest of the frame.
            // Clearing the pointer makes this happen once; a later call would otherwise use a node
            // that is gone.
            platform::Destroy(destroy);
            destroy = nullptr;
        }
    }

  protected:
    void Update() override
    {
        // The flag changes per physics step but the time is added per frame, so a frame whose step
        // raises the flag already counts in full.
        if (m_drowning)
            m_drowningTimer += platform::Time::deltaTime;
    }
};

class FluidDispatch : public GameplayTestScene
{
  protected:
    void SetUp() override
    {
        GameplayTestScene::SetUp();
        m_holder = platform::Node::Create("Fluid");
        m_solver = &m_holder->AddComponent<platform::FluidSolver>();
        testing_support::AddTestFluids(*m_solver);
        // Kept in a field because the dispatcher switches this updater off along with itself,
        // which the first test checks.
        m_updater = &m_holder->AddComponent<platform::FluidFixedUpdater>();
        m_events = &m_holder->AddComponent<FluidCollisionEvents>();
    }

    // A block of water above a lava-tagged slab, with the diagnostic listener on the emitter.
    platform::Node* WaterOverLava()
    {
        // The slab is 0.4 high and centred at -1, so its top lies at -0.8 and the water released
        // round 0 has to fall before it touches.
        platform::Node* slab = Wall({0, -1, 0}, {3, 0.4f, 1}, "LavaSlab");
        slab->tag = "Lava";
        // Returned still inactive. The caller wakes it when ready, and the emitter makes its
        // particles at that moment, before any frame runs.
        platform::Node* water = Sleeping("Water", {0, 0, 0});
        water->tag = "Water";
        water->AddComponent<platform::FluidEmitter>().m_size = {0.6f, 0.6f};
        water->AddComponent<FluidParticleCollisionEvents>();
        return water;
    }

    // With no collider given, the probe can never be under and serves only to count calls. The
    // fields are filled in after the component is added, which is early enough because no step
    // runs in between.
    DrowningProbe& Probe(const char* name, platform::Collider* collider = nullptr, int* calls = nullptr)
    {
        auto& probe = platform::Node::Create(name)->AddComponent<DrowningProbe>();
        probe.collider = collider;
        probe.calls = calls;
        return probe;
    }

    platform::Node* Pour(const char* tag, platform::Vector3 position, platform::Vector2 size)
    {
        platform::Node* node = Sleeping(tag, position);
        node->tag = tag;
        // The size has to be set before the node is activated, as the particles are made on
        // activation.
        node->AddComponent<platform::FluidEmitter>().m_size = size;
        node->SetActive(true);
        return node;
    }

    platform::Node* m_holder = nullptr;
    platform::FluidSolver* m_solver = nullptr;
    platform::FluidFixedUpdater* m_updater = nullptr;
    FluidCollisionEvents* m_events = nullptr;
};

TEST_F(FluidDispatch, WaterReachingALavaTaggedColliderIsLoggedAndDisablingTheDispatcherStopsReports)
{
    platform::Node* water = WaterOverLava();
    water->SetActive(true);
    auto& counter = platform::Node::Create("Counter")->AddComponent<ReportCounter>();
    EXPECT_GT(water->GetComponent<platform::FluidEmitter>()->ParticlesMade(), 20);
    // With about one physics step per frame, 60 frames should bring close to 60 reports; the bound
    // of 55 leaves a little slack.
    Frames(60);
    EXPECT_TRUE(m_log->Contains("Water and lava"));
    EXPECT_GE(counter.reports, 55) << "one report per physics step";
    EXPECT_GT(counter.lastCount, 0u);

    m_events->SetEnabled(false);
    // The count is copied after the dispatcher is off, so even a single further report shows as a
    // difference.
    const int heard = counter.reports;
    Frames(10);
    EXPECT_EQ(counter.reports, heard);
    EXPECT_FALSE(m_updater->IsEnabled());
    m_events->SetEnabled(true);
    Frames(2);
    EXPECT_GT(counter.reports, heard);
}

TEST_F(FluidDispatch, EachCloseContactWithALavaTaggedColliderIsOneLine)
{
    platform::Node* water = WaterOverLava();
    water->SetActive(true);
    platform::Node* second = Wall({2, -1, 0}, {1, 0.4f, 1}, "SecondLava");
    second->tag = "Lava";
    platform::Node* plain = Wall({-2, -1, 0}, {1, 0.4f, 1}, "Plain");
    auto id = [](platform::Node* n) { return n->GetComponent<platform::BoxCollider>()->Id(); };
    // WaterOverLava hands back only the water, so its slab is found again by name.
    platform::Node* first = nullptr;
    for (platform::BoxCollider* box : platform::FindObjectsOfType<platform::BoxCollider>())
        if (box->GetNode().name == "LavaSlab")
            first = &box->GetNode();
    ASSERT_NE(first, nullptr);
    // Contacts carry collider ids, not pointers. The distances -0.01 and 0.0 on lava colliders lie
    // below the limit and give the two lines; 0.001 is on the limit and the comparison is strict.
    const platform::FluidSolver::ContactReport contacts = {{0, id(first), -0.01f},
                                                           {0, id(second), 0.0f},
                                                           {0, id(first), 0.001f},
                                                           {0, id(plain), -0.02f},
                                                           {0, 99999, -1.0f}};
    m_log->Clear();
    // Called directly, without running a frame, so the solver adds no contacts of its own to the
    // count.
    water->GetComponent<FluidParticleCollisionEvents>()->OnHit(*m_solver, contacts);
    EXPECT_EQ(m_log->Count("Water and lava"), 2u) << "0.001 exactly, an untagged collider and an unknown id count not";
}

TEST_F(FluidDispatch, ActorsWithoutADispatcherOrDestroyedOnesHearNothing)
{
    // While the holder is inactive a new listener finds no solver, and waking the holder later
    // does not connect it after the fact.
    m_holder->SetActive(false);
    auto& deaf = platform::Node::Create("Deaf")->AddComponent<ReportCounter>();
    EXPECT_FALSE(deaf.m_solver);
    m_holder->SetActive(true);
    auto& gone = platform::Node::Create("Gone")->AddComponent<ReportCounter>();
    ASSERT_TRUE(gone.m_solver);
    // Frees the node at once, so gone must not be touched from here on. The frames below would
    // call into freed memory if the solver still held it.
    platform::DestroyImmediate(&gone.GetNode());
    Frames(5);
    EXPECT_EQ(deaf.reports, 0);
}

TEST_F(FluidDispatch, TheLoaderActivatesItsNodesAfterAFifthOfASecond)
{
    platform::Node* water = WaterOverLava();
    platform::Node* loaderNode = Sleeping("Loader", {0, 0, 0});
    // The null entry stands for an empty slot in the list, which the loader has to pass over.
    loaderNode->AddComponent<DelayedFluidLoader>().m_fluidObjects = {water, nullptr};
    loaderNode->SetActive(true);
    // With frames of a sixtieth of a second, 11 of them make 0.183 s and 13 make 0.217 s, one on
    // each side of the 0.2 s delay.
    Frames(11);
    EXPECT_FALSE(water->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(water->ActiveSelf());
}

TEST_F(FluidDispatch, AnActorDestroyedDuringTheDispatchHearsNothingMore)
{
    int killerCalls = 0;
    int victimCalls = 0;
    // The killer is created first, and the test relies on its being called first: the victim must
    // be marked before its own turn in the very first step.
    DrowningProbe& killer = Probe("Killer", nullptr, &killerCalls);
    DrowningProbe& victim = Probe("Victim", nullptr, &victimCalls);
    killer.destroy = &victim.GetNode();
    // Two physics steps in one frame: the victim, marked in the first, is still in memory for the second.
    m_engine.Tick(2.0f * DT);
    EXPECT_EQ(killerCalls, 2);
    EXPECT_EQ(victimCalls, 0);
    // Three frames of one step each take the killer from 2 calls to 5. The victim's node is gone
    // by now, so only the outside counter can be read.
    Frames(3);
    EXPECT_EQ(killerCalls, 5);
    EXPECT_EQ(victimCalls, 0);
}

TEST_F(FluidDispatch, AReportWithoutContactsClearsEveryDrowningFlagAndTheNextStretchStartsFromZero)
{
    // The floor's top is at -0.5 and the side walls' inner faces are at -0.9 and 0.9, which keeps
    // the water on the floor both probes watch.
    platform::Collider* floor = Wall({0, -1, 0}, {4, 1, 1}, "Floor")->GetComponent<platform::Collider>();
    Wall({-1, 0, 0}, {0.2f, 2, 1}, "Left");
    Wall({1, 0, 0}, {0.2f, 2, 1}, "Right");
    DrowningProbe& a = Probe("A", floor);
    DrowningProbe& b = Probe("B", floor);
    platform::Node* water = Pour("Water", {0, 0, 0}, {1.6f, 0.6f});
    // It lands after about a fifth of a second and then lies on the floor.
    Frames(45);
    ASSERT_TRUE(a.m_drowning && b.m_drowning);
    EXPECT_GT(a.m_drowningTimer, 0.3f);
    // The water goes: the next report is empty, and both flags drop.
    platform::Destroy(water);
    // Two frames, because the destruction is deferred: the first may still step with the water
    // present.
    Frames(2);
    EXPECT_FALSE(a.m_drowning);
    EXPECT_FALSE(b.m_drowning);
    Pour("Water", {0, 0, 0}, {1.6f, 0.6f});
    int frames = 0;
    // One frame at a time, to stop in the very frame the flag rises. The limit of 30 turns water
    // that never lands into a failure instead of an endless loop.
    while (!a.m_drowning && frames < 30)
    {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(a.m_drowning);
    // The first report to find it under again restarted the timer; one frame has run since.
    EXPECT_LE(a.m_drowningTimer, DT * 1.01f);
}

TEST_F(FluidDispatch, WaterTouchingTwoLavaCollidersWritesTwoLinesAStep)
{
    // Two lava-tagged blocks side by side, a single water particle resting on the seam between them.
    Wall({-0.5f, -0.5f, 0}, {1, 1, 1}, "LavaLeft")->tag = "Lava";
    Wall({0.5f, -0.5f, 0}, {1, 1, 1}, "LavaRight")->tag = "Lava";
    platform::Node* drop = Pour("Water", {0, 0.06f, 0}, {0.05f, 0.05f});
    drop->AddComponent<FluidParticleCollisionEvents>();
    // The line count below holds only for exactly one particle, so any other number ends the test
    // here.
    ASSERT_EQ(drop->GetComponent<platform::FluidEmitter>()->ParticlesMade(), 1);
    Frames(10);
    // The first ten frames let the drop come to rest; their lines are thrown away so that only
    // steady contact is counted.
    m_log->Clear();
    Frames(3);
    // Two colliders touched in each of three steps make 2 * 3 = 6 lines.
    EXPECT_EQ(m_log->Count("Water and lava"), 6u);
}
} // namespace
