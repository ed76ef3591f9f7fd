#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"

class b2Body;
class b2Joint;

namespace platform
{
class Rigidbody;

// Angle range a hinge may turn through, in degrees, of its own body relative to the connected one.
struct JointLimits
{
    float min = 0.0f;
    float max = 0.0f;
};
PLATFORM_RECORD(JointLimits, FIELD(min), FIELD(max))

// Pins the Rigidbody on its node to another body (or to the world) at an anchor, leaving it free to turn about z.
// The joint exists while both bodies are active; it is rebuilt when either body is replaced.
class HingeJoint final : public Component
{
  public:
    Weak<Rigidbody> m_connectedBody; // none: pinned to the world; destroyed: the joint lets go
    Vector3 m_anchor{0.0f};          // in this node's space
    // When set, the connected anchor is wherever the anchor is when the joint is made.
    bool m_autoConfigureConnectedAnchor = true;
    Vector3 m_connectedAnchor{0.0f}; // in the connected body's node space (world space without one)
    bool m_useLimits = false;
    JointLimits m_limits;
    bool m_enableCollision = false; // whether the two bodies still collide with each other

    ~HingeJoint() override;

    // Degrees this body has turned relative to the connected one since the joint was made.
    float Angle() const;
    bool IsJoined() const
    {
        return m_joint != nullptr;
    }
    b2Joint* Joint() const
    {
        return m_joint;
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    bool m_inWorld = false;
    b2Joint* m_joint = nullptr;
    b2Body* m_bodyA = nullptr;
    b2Body* m_bodyB = nullptr;
    bool m_appliedUseLimits = false;
    JointLimits m_appliedLimits;
    bool m_reportedMissingBody = false;
};
} // namespace platform
