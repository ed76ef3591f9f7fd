#include "HingeJoint.h"

#include "PhysicsWorld.h"
#include "Rigidbody.h"

#include "platform/scene/Engine.h"

#include <box2d/box2d.h>

namespace platform
{
HingeJoint::~HingeJoint()
{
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
    return static_cast<b2RevoluteJoint*>(m_joint)->GetJointAngle() * math::RAD2DEG;
}

PLATFORM_COMPONENT(HingeJoint, field("m_connectedBody", &HingeJoint::m_connectedBody),
                   field("m_anchor", &HingeJoint::m_anchor),
                   field("m_autoConfigureConnectedAnchor", &HingeJoint::m_autoConfigureConnectedAnchor),
                   field("m_connectedAnchor", &HingeJoint::m_connectedAnchor),
                   field("m_useLimits", &HingeJoint::m_useLimits), field("m_limits", &HingeJoint::m_limits),
                   field("m_enableCollision", &HingeJoint::m_enableCollision));
} // namespace platform
