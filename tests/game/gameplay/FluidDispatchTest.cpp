#include "GameplayTestScene.h"

#include "game/gameplay/DelayedFluidLoader.h"
#include "game/gameplay/FluidCollisionEvents.h"
#include "game/gameplay/FluidParticleCollisionEvents.h"
#include "platform/fluid/FluidEmitter.h"
#include "platform/fluid/FluidFixedUpdater.h"
#include "platform/physics/BoxCollider.h"

namespace
{
// Counts the reports it hears.
class ReportCounter final : public WaterCollisionTrigger
{
public:
    int reports = 0;
    size_t lastCount = 0;
    void OnHit(platform::FluidSolver&, const ContactReport& contacts) override
    {
        ++reports;
        lastCount = contacts.size();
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
        m_updater = &m_holder->AddComponent<platform::FluidFixedUpdater>();
        m_events = &m_holder->AddComponent<FluidCollisionEvents>();
    }

    // A block of water above a lava-tagged slab, with the diagnostic listener on the emitter.
    platform::Node* WaterOverLava()
    {
        platform::Node* slab = Wall({0, -1, 0}, {3, 0.4f, 1}, "LavaSlab");
        slab->tag = "Lava";
        platform::Node* water = Sleeping("Water", {0, 0, 0});
        water->tag = "Water";
        water->AddComponent<platform::FluidEmitter>().m_size = {0.6f, 0.6f};
        water->AddComponent<FluidParticleCollisionEvents>();
        return water;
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
    Frames(60);
    EXPECT_TRUE(m_log->Contains("Water and lava"));
    EXPECT_GE(counter.reports, 55) << "one report per physics step";
    EXPECT_GT(counter.lastCount, 0u);

    m_events->SetEnabled(false);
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
    platform::Node* first = nullptr;
    for (platform::BoxCollider* box : platform::FindObjectsOfType<platform::BoxCollider>())
        if (box->GetNode().name == "LavaSlab")
            first = &box->GetNode();
    ASSERT_NE(first, nullptr);
    const platform::FluidSolver::ContactReport contacts = {
        {0, id(first), -0.01f}, {0, id(second), 0.0f}, {0, id(first), 0.001f}, {0, id(plain), -0.02f}, {0, 99999, -1.0f}};
    m_log->Clear();
    water->GetComponent<FluidParticleCollisionEvents>()->OnHit(*m_solver, contacts);
    EXPECT_EQ(m_log->Count("Water and lava"), 2u) << "0.001 exactly, an untagged collider and an unknown id count not";
}

TEST_F(FluidDispatch, ActorsWithoutADispatcherOrDestroyedOnesHearNothing)
{
    m_holder->SetActive(false);
    auto& deaf = platform::Node::Create("Deaf")->AddComponent<ReportCounter>();
    EXPECT_FALSE(deaf.m_solver);
    m_holder->SetActive(true);
    auto& gone = platform::Node::Create("Gone")->AddComponent<ReportCounter>();
    ASSERT_TRUE(gone.m_solver);
    platform::DestroyImmediate(&gone.GetNode());
    Frames(5);
    EXPECT_EQ(deaf.reports, 0);
}

TEST_F(FluidDispatch, TheLoaderActivatesItsNodesAfterAFifthOfASecond)
{
    platform::Node* water = WaterOverLava();
    platform::Node* loaderNode = Sleeping("Loader", {0, 0, 0});
    loaderNode->AddComponent<DelayedFluidLoader>().m_fluidObjects = {water, nullptr};
    loaderNode->SetActive(true);
    Frames(11);
    EXPECT_FALSE(water->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(water->ActiveSelf());
}
}  // namespace
