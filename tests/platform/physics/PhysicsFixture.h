/*
 * Shared base for the physics tests: it owns an engine, builds nodes that carry a collider or a
 * body, and advances the simulation by whole fixed steps. Project settings are static state, so
 * they are reset around each test and nothing set by one test reaches the next. A test places its
 * nodes, adds bodies where it wants motion, calls Step and then reads the nodes.
 */
#pragma once

#include "platform/data/ProjectSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

namespace testing_support
{
// An engine with default project settings and helpers to place colliders and step physics.
class PhysicsTest : public testing::Test
{
  protected:
    // Members are built before this body runs, so m_engine already exists when the settings are
    // reset.
    PhysicsTest()
    {
        platform::ProjectSettings::ResetToDefaults();
    }
    ~PhysicsTest() override
    {
        platform::ProjectSettings::ResetToDefaults();
    }

    // One frame of exactly one fixed step.
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            m_engine.Tick(platform::Time::fixedDeltaTime);
    }

    platform::Node* Box(const platform::Vector3& position, const platform::Vector3& size, int layer = 0,
                        platform::Node* parent = nullptr)
    {
        platform::Node* node = platform::Node::Create("Box", parent);
        node->SetPosition(position);
        node->layer = layer;
        node->AddComponent<platform::BoxCollider>().m_size = size;
        return node;
    }

    platform::Node* Ball(const platform::Vector3& position, float radius, int layer = 0)
    {
        platform::Node* node = platform::Node::Create("Ball");
        node->SetPosition(position);
        node->layer = layer;
        node->AddComponent<platform::SphereCollider>().m_radius = radius;
        return node;
    }

    // The reference is to the component on the node, so callers can still change its fields before
    // the first step.
    platform::Rigidbody& Body(platform::Node* node, float mass = 1.0f)
    {
        auto& body = node->AddComponent<platform::Rigidbody>();
        body.m_mass = mass;
        return body;
    }

    platform::Engine m_engine;
};
} // namespace testing_support
