#include "FluidTestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using testing_support::FluidTestWorld;

TEST(FluidCoupling, ALightBodyFloatsAndAHeavyOneSinks)
{
    FluidTestWorld w;
    w.ClosedBox(4.0f, 4.0f);
    w.Block(0.0f, 0.0f, 4.0f, 1.8f);
    w.Step(60);
    const float surface = w.Highest();
    b2Body* light = w.DynamicBox(1.0f, surface + 0.5f, 0.2f, 0.4f, 20);
    b2Body* heavy = w.DynamicBox(3.0f, surface + 0.5f, 0.2f, 3.0f, 21);
    w.Step(180);
    // The light box rides on the surface all along the last second, the heavy one lies on the floor.
    for (int i = 0; i < 60; ++i)
    {
        w.Step();
        ASSERT_GT(light->GetPosition().y, surface - 0.2f);
        ASSERT_LT(light->GetPosition().y, surface + 0.6f);
    }
    EXPECT_LT(heavy->GetPosition().y, 0.5f);
}

TEST(FluidCoupling, FallingWaterPushesABodyAside)
{
    FluidTestWorld w;
    w.ClosedBox(6.0f, 6.0f);
    // A ball resting on the floor, a column of water falling on its left shoulder.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(2.0f, 0.3f);
    b2Body* ball = w.world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.3f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = 0.2f;
    fixture.userData.pointer = 20;
    ball->CreateFixture(&fixture);
    w.Step(30);
    const float x0 = ball->GetPosition().x;
    w.Block(1.3f, 1.5f, 1.9f, 4.5f, -1, {0.0f, -2.0f});
    w.Step(90);
    EXPECT_GT(ball->GetPosition().x, x0 + 0.3f);
}

TEST(FluidCoupling, APinSlidingOutLetsTheFluidPourThroughTheGap)
{
    FluidTestWorld w;
    w.ClosedBox(3.0f, 6.0f);
    // A thin pin, thinner than a particle, spans the box at y = 3 and holds the water above it.
    b2Body* pin = w.KinematicBox(1.5f, 3.0f, 1.6f, 0.04f, 40);
    w.Block(0.05f, 3.1f, 2.95f, 4.5f);
    const int particles = w.fluid.GetParticleCount();
    w.Step(90);
    EXPECT_EQ(w.CountInside(0.0f, 0.0f, 3.0f, 3.0f), 0);
    // It slides out to the right along its axis over half a second.
    pin->SetLinearVelocity(b2Vec2(3.2f / 0.5f, 0.0f));
    w.Step(30);
    pin->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    w.Step(150);
    EXPECT_GT(w.CountInside(0.0f, 0.0f, 3.0f, 3.0f), particles * 9 / 10);
}

TEST(FluidCoupling, TheReportListsEachParticleAndColliderOnceInOrder)
{
    FluidTestWorld w;
    w.ClosedBox(2.0f, 2.0f);
    // A sensor (a trigger in the game) under the water, and a body made of two fixtures sharing one collider id.
    w.Wall(0.5f, 0.3f, 0.3f, 0.3f, 30, true);
    b2Body* body = w.KinematicBox(1.5f, 0.25f, 0.1f, 0.25f, 31);
    b2PolygonShape second;
    second.SetAsBox(0.25f, 0.05f, b2Vec2(0.0f, 0.2f), 0.0f);
    b2FixtureDef def;
    def.shape = &second;
    def.userData.pointer = 31;
    body->CreateFixture(&def);
    w.Block(0.0f, 0.0f, 2.0f, 1.0f);
    w.Step(120);

    const std::vector<platform::FluidContact>& report = w.fluid.GetContacts();
    ASSERT_FALSE(report.empty());
    std::set<int> seen;
    std::map<int, int> byCollider;
    int previous = -1;
    for (const platform::FluidContact& c : report)
    {
        EXPECT_GE(c.particle, previous) << "ordered by particle";
        if (c.particle != previous)
        {
            seen.clear();
        }
        EXPECT_TRUE(seen.insert(c.colliderId).second) << "one entry per particle and collider";
        EXPECT_LE(c.distance, w.fluid.Settings().contactRange);
        previous = c.particle;
        ++byCollider[c.colliderId];
    }
    // The floor holds the water: its contacts touch (distance below 0.001).
    int touchingFloor = 0;
    for (const platform::FluidContact& c : report)
    {
        touchingFloor += c.colliderId == 1 && c.distance < 0.001f ? 1 : 0;
    }
    EXPECT_GT(touchingFloor, 10);
    // The sensor is reported, particles inside it included, and it does not keep the water out.
    EXPECT_GT(byCollider[30], 10);
    EXPECT_GT(w.CountInside(0.25f, 0.05f, 0.75f, 0.55f), 10);
    EXPECT_GT(byCollider[31], 0);
}
