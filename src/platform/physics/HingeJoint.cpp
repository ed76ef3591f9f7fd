/*
 * Ties a hinge's enabled state to its place in the physics world, which is handed the component on
 * enable and disable, and reads the current angle from the Box2D joint.
 */
#include "HingeJoint.h"

#include "PhysicsWorld.h"
#include "Rigidbody.h"

#include "platform/scene/Engine.h"

#include <box2d/box2d.h>

namespace platform
{
HingeJoint::~HingeJoint()
{
    // Covers a hinge destroyed while still registered; TryGet allows for a world that is already
    // gone.
    if (m_inWorld)
        if (PhysicsWorld* world = PhysicsWorld::TryGet())
            world->RemoveJoint(*this);
}

void HingeJoint::OnEnable()
{
    if (!Engine::IsQuitting())
        PhysicsWorld::Get().AddJoint(*this);
}

void HingeJoint::OnDisable()
{
    if (PhysicsWorld* world = PhysicsWorld::TryGet())
        world->RemoveJoint(*this);
}

float HingeJoint::Angle() const
{
    if (!m_joint)
        return 0.0f;
    // The cast holds only while m_joint is a revolute joint.
    return static_cast<b2RevoluteJoint*>(m_joint)->GetJointAngle() * math::RAD2DEG;
}

PLATFORM_COMPONENT(HingeJoint, FIELD(m_connectedBody), FIELD(m_anchor), FIELD(m_autoConfigureConnectedAnchor),
                   FIELD(m_connectedAnchor), FIELD(m_useLimits), FIELD(m_limits), FIELD(m_enableCollision));
} // namespace platform
