#pragma once

#include "platform/math/Math.h"
#include "platform/scene/Engine.h"

#include <memory>
#include <vector>

class b2Body;
class b2World;

namespace platform
{
class Collider;
class ContactTracker;
class HingeJoint;
class Node;
class Rigidbody;
struct BodyPose;

// The rigid-body world: one Box2D world in the x–y plane of the node transforms, stepped once per fixed step after
// FixedUpdate, with contact callbacks delivered after the step. Created on first use; gravity and the layer
// collision matrix come from the project settings. Fixed iteration counts and creation in id order keep it
// deterministic.
class PhysicsWorld final : public EngineModule
{
  public:
    static constexpr int VELOCITY_ITERATIONS = 8;
    static constexpr int POSITION_ITERATIONS = 3;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world, created on first use.
    static PhysicsWorld& Get();
    static PhysicsWorld* TryGet();

    // The Box2D world, for services that work on its bodies directly (the fluid solver). Each fixture's user data
    // pointer holds its collider's id (see ColliderRegistry); trigger colliders are sensors. Fixtures and bodies may
    // be destroyed whenever game code runs, so keep no pointers to them across gameplay callbacks, and call Sync()
    // before reading them.
    b2World* World() const
    {
        return m_world.get();
    }
    // Brings Box2D up to date with the scene now: colliders, bodies and hinges enabled, disabled or destroyed, nodes
    // moved, turned or scaled by code, designer values changed in place. Runs before every step.
    void Sync();
    // The part of Sync that queries need, run before each of them: what was enabled, disabled or destroyed, and
    // nodes moved, turned or scaled by code. Designer values changed in place wait for the next step.
    void SyncTransforms();

    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);
    int StepCount() const
    {
        return m_stepCount;
    }
    // The enabled colliders, in id order.
    const std::vector<Collider*>& Colliders() const
    {
        return m_colliders;
    }

    void PhysicsStep(float fixedDeltaTime) override;
    void PhysicsContacts() override;

    // For the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(HingeJoint& joint);
    void RemoveJoint(HingeJoint& joint);
    // Passes the body's designer values to Box2D now.
    void ApplySettings(Rigidbody& body);

  private:
    void SyncBody(Rigidbody& body);
    void FollowNode(Rigidbody& body);
    void SyncCollider(Collider& collider, bool full);
    void UpdateMasses();
    void OrderWriteBacks();
    void SyncJoint(HingeJoint& joint);
    void BuildFixtures(Collider& collider, BodyPose& pose);
    void DestroyFixtures(Collider& collider);
    void UpdateMass(Rigidbody& body);
    void UpdateConstraintJoint(Rigidbody& body);
    void DestroyJoint(HingeJoint& joint);
    void BeforeStep(float fixedDeltaTime);
    void AfterStep();

    std::unique_ptr<b2World> m_world;
    std::unique_ptr<ContactTracker> m_contacts;
    b2Body* m_ground = nullptr;                           // anchors hinges to the world and holds frozen axes
    std::vector<Collider*> m_colliders;                   // by id
    std::vector<Rigidbody*> m_bodies;                     // by serial
    std::vector<HingeJoint*> m_joints;                    // in the order they were enabled
    std::vector<std::pair<int, Rigidbody*>> m_writeOrder; // bodies by depth in the hierarchy, then serial
    std::vector<float> m_keyScratch;
    int m_stepCount = 0;
    bool m_structureChanged = false; // something was added or removed since the last Sync
};
} // namespace platform
