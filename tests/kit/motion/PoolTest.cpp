/*
 * Checks how a pool fills itself from a template, hands out components and takes them back. Idle
 * elements wait as inactive children of a parking node. GetElement activates one under the
 * requested parent, and ReturnElement parks it again at the back of the queue. Failures show up as
 * null results and logged errors.
 */
#include "kit/motion/Pool.h"

#include "MotionTestSupport.h"
#include "TestComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Camera.h"

#include <gtest/gtest.h>

using namespace platform;
using VXGameplay::Pool;

namespace motion_test
{
// The pooled component of the fixture template "Prefabs/Marker".
class PoolToken final : public Component
{
  public:
    int uses = 0;
};
} // namespace motion_test

PINFLOW_TEST_COMPONENT(motion_test::PoolToken)

using motion_test::PoolToken;

namespace
{
// Members are built in this order and destroyed in reverse, so the engine and the fixture
// templates are there before the parking node is made.
struct PoolFixture
{
    Engine engine;
    motion_test::FixtureAssets assets;
    Node* parking = Node::Create("Parking");
};
} // namespace

TEST(Pool, PreFillsInactiveChildrenNamedLikeTheTemplate)
{
    PoolFixture f;
    Pool pool(false, TemplateRef{"Prefabs/Marker"}, "PoolToken", 3, f.parking);
    ASSERT_EQ(f.parking->ChildCount(), 3u);
    for (Node* child : f.parking->Children())
    {
        EXPECT_EQ(child->name, "Marker");
        EXPECT_FALSE(child->ActiveSelf());
        EXPECT_NE(child->GetComponent<PoolToken>(), nullptr);
    }
    EXPECT_EQ(pool.IdleCount(), 3u);
}

TEST(Pool, ReturnedElementsComeBackInTheOrderTheyWereReturned)
{
    PoolFixture f;
    Pool pool = Pool::Of<PoolToken>(false, TemplateRef{"Prefabs/Marker"}, 3, f.parking);
    Node* holder = Node::Create("Holder");
    PoolToken* a = pool.GetElement<PoolToken>(holder);
    PoolToken* b = pool.GetElement<PoolToken>(holder);
    PoolToken* c = pool.GetElement<PoolToken>(holder);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->GetNode().Parent(), holder);
    EXPECT_TRUE(a->GetNode().ActiveInHierarchy());
    // The return order b, a, c differs from the order of handing out, so the checks below tell a
    // queue from a stack, which would give c first.
    pool.ReturnElement(b);
    pool.ReturnElement(a);
    pool.ReturnElement(c);
    EXPECT_EQ(b->GetNode().Parent(), f.parking);
    EXPECT_FALSE(b->GetNode().ActiveSelf());
    EXPECT_EQ(pool.GetElement<PoolToken>(), b);
    EXPECT_EQ(pool.GetElement<PoolToken>(), a);
    EXPECT_EQ(pool.GetElement<PoolToken>(), c);
    // Handed out with no parent given: under the default parent, active.
    EXPECT_EQ(c->GetNode().Parent(), f.parking);
    EXPECT_TRUE(c->GetNode().ActiveSelf());
}

TEST(Pool, FixedSizeRunsOutWhileAGrowingPoolInstantiatesMore)
{
    for (bool dynamicSize : {false, true})
    {
        SCOPED_TRACE(dynamicSize ? "growing" : "fixed");
        PoolFixture f;
        Pool pool(dynamicSize, TemplateRef{"Prefabs/Marker"}, "PoolToken", 2, f.parking);
        EXPECT_NE(pool.GetElement<PoolToken>(), nullptr);
        EXPECT_NE(pool.GetElement<PoolToken>(), nullptr);
        // Both pre-filled elements are out by now. Only the growing pool may make a third, which
        // raises the child count from 2 to 3.
        PoolToken* third = pool.GetElement<PoolToken>();
        EXPECT_EQ(third != nullptr, dynamicSize);
        EXPECT_EQ(f.parking->ChildCount(), dynamicSize ? 3u : 2u);
        if (third)
        {
            EXPECT_EQ(third->GetNode().name, "Marker");
        }
    }
}

TEST(Pool, ClearDestroysIdleComponentsAndLeavesHandedOutOnesUsable)
{
    PoolFixture f;
    Pool pool(false, TemplateRef{"Prefabs/Marker"}, "PoolToken", 3, f.parking);
    PoolToken* out = pool.GetElement<PoolToken>();
    pool.Clear();
    // Gives the destruction a frame to take effect before the components are looked up.
    f.engine.Tick(0.25f);
    EXPECT_EQ(pool.IdleCount(), 0u);
    // Clear removes only the idle components. Their nodes stay under the parking node, so the
    // count is still 3.
    EXPECT_EQ(f.parking->ChildCount(), 3u);
    EXPECT_EQ(f.parking->Child(1)->GetComponent<PoolToken>(), nullptr);
    ASSERT_NE(out->GetNode().GetComponent<PoolToken>(), nullptr);
    out->uses += 1;
    // A cleared pool still takes back what it had handed out. That element is then the only one,
    // so the second request gets null.
    pool.ReturnElement(out);
    EXPECT_EQ(pool.GetElement<PoolToken>(), out);
    EXPECT_EQ(pool.GetElement<PoolToken>(), nullptr);
}

TEST(Pool, AWrongTypeOrMissingComponentIsAnErrorNotACrash)
{
    PoolFixture f;
    motion_test::LogCapture log;
    Pool pool(false, TemplateRef{"Prefabs/Marker"}, "PoolToken", 1, f.parking);
    EXPECT_EQ(pool.GetElement<Camera>(), nullptr);
    // The request for the wrong type must not use up the idle element.
    EXPECT_EQ(pool.IdleCount(), 1u);
    Pool wrong(true, TemplateRef{"Prefabs/Plain"}, "PoolToken", 1, f.parking);
    EXPECT_EQ(wrong.IdleCount(), 0u);
    EXPECT_EQ(wrong.GetElement<PoolToken>(), nullptr);
    // Three steps fail and log: the request for a Camera, the pre-fill from a template without the
    // component, and the growing pool's later attempt to make an element.
    EXPECT_EQ(log->Lines(LogLevel::Error).size(), 3u);
}
