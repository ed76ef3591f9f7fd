#pragma once

#include "platform/data/ProjectSettings.h"
#include "platform/fluid/FluidEmitter.h"
#include "platform/fluid/FluidFixedUpdater.h"
#include "platform/fluid/FluidSolver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support
{
// An engine with the physics world, a node carrying the fluid solver and its fixed-step updater, and helpers to
// place walls and fluid.
class FluidSceneTest : public testing::Test
{
  protected:
    FluidSceneTest()
    {
        platform::ProjectSettings::ResetToDefaults();
        platform::PhysicsWorld::Get();
        m_fluidNode = platform::Node::Create("Fluid");
        m_solver = &m_fluidNode->AddComponent<platform::FluidSolver>();
        m_updater = &m_fluidNode->AddComponent<platform::FluidFixedUpdater>();
    }
    ~FluidSceneTest() override
    {
        platform::ProjectSettings::ResetToDefaults();
    }

    // Frames of exactly one fixed step each.
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
        {
            m_engine.Tick(platform::Time::fixedDeltaTime);
        }
    }

    platform::BoxCollider& Box(const std::string& name, platform::Vector3 position, platform::Vector3 size,
                               const std::string& tag = "Untagged", bool trigger = false)
    {
        platform::Node* node = platform::Node::Create(name);
        node->SetPosition(position);
        node->tag = tag;
        auto& box = node->AddComponent<platform::BoxCollider>();
        box.m_size = size;
        box.m_isTrigger = trigger;
        return box;
    }

    // An open-topped container: floor and two walls, interior [0, width] x [0, height].
    void Container(float width, float height)
    {
        Box("Floor", {0.5f * width, -0.25f, 0}, {width + 1.0f, 0.5f, 1});
        Box("Left", {-0.25f, 0.5f * height, 0}, {0.5f, height, 1});
        Box("Right", {width + 0.25f, 0.5f * height, 0}, {0.5f, height, 1});
    }

    platform::FluidEmitter& Water(platform::Vector3 centre, platform::Vector3 size, const std::string& tag = "Water")
    {
        // Set up inactive: an emitter fills its shape the moment it is enabled.
        platform::Node* node = platform::Node::Create(tag);
        node->SetActive(false);
        node->tag = tag;
        node->SetPosition(centre);
        auto& emitter = node->AddComponent<platform::FluidEmitter>();
        emitter.m_size = size;
        node->SetActive(true);
        return emitter;
    }

    platform::Engine m_engine;
    platform::Node* m_fluidNode = nullptr;
    platform::FluidSolver* m_solver = nullptr;
    platform::FluidFixedUpdater* m_updater = nullptr;
};
} // namespace testing_support
