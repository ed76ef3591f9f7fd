#pragma once

#include "BodyPose.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldCodec.h"
#include "platform/scene/Component.h"

class b2Joint;

namespace platform
{
// How AddForce changes a body's motion over the next physics step.
enum class ForceMode
{
    FORCE = 0,           // a continuous force: the velocity changes by force / mass × step
    IMPULSE = 1,         // the velocity changes by force / mass
    VELOCITY_CHANGE = 2, // the velocity changes by exactly the given amount, whatever the mass
    ACCELERATION = 5,    // a continuous acceleration: the velocity changes by force × step
};
PLATFORM_ENUM(ForceMode, {{"FORCE", ForceMode::FORCE},
                          {"IMPULSE", ForceMode::IMPULSE},
                          {"VELOCITY_CHANGE", ForceMode::VELOCITY_CHANGE},
                          {"ACCELERATION", ForceMode::ACCELERATION}})

// Motion a body is not allowed. In the x–y plane only FREEZE_POSITION_X, FREEZE_POSITION_Y and FREEZE_ROTATION_Z
// have an effect: z position and the turns about x and y never change.
enum class RigidbodyConstraints
{
    NONE = 0,
    FREEZE_POSITION_X = 2,
    FREEZE_POSITION_Y = 4,
    FREEZE_POSITION_Z = 8,
    FREEZE_ROTATION_X = 16,
    FREEZE_ROTATION_Y = 32,
    FREEZE_ROTATION_Z = 64,
    FREEZE_POSITION = 14,
    FREEZE_ROTATION = 112,
    FREEZE_ALL = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag)
{
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Data files name constraints by one name ("FREEZE_ROTATION"), a list of names, or their integer value.
template <> struct FieldCodec<RigidbodyConstraints>
{
    static bool Read(const Json& j, RigidbodyConstraints& out, LoadContext& ctx);
};

// Makes its node a Box2D body in the x–y plane: dynamic (moved by gravity, forces and contacts) or kinematic (moved
// only by code). Colliders on the node and on descendants without a body of their own move with it. After each
// physics step a dynamic body writes its pose back to the node; a node moved by code takes its body along.
class Rigidbody final : public Component
{
  public:
    float m_mass = 1.0f;
    float m_drag = 0.0f;         // linear damping, per second
    float m_angularDrag = 0.05f; // angular damping, per second
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::NONE;

    Rigidbody();
    ~Rigidbody() override;

    // Units per second; z is always 0.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about z, in z.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    // Applied in the next physics step; dropped while the body is kinematic.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::FORCE);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::FORCE);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::FORCE);

    bool IsKinematic() const
    {
        return m_isKinematic;
    }
    void SetIsKinematic(bool kinematic);
    void SetUseGravity(bool useGravity);
    void SetMass(float mass);
    void SetConstraints(RigidbodyConstraints constraints);

    // A kinematic body sweeps to the pose over the next step, pushing what is in the way; a dynamic one jumps.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    Vector3 Position() const;
    Vector3 WorldCenterOfMass() const;
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // The Box2D body (nullptr while inactive); fixtures of the colliders it carries hang on it.
    b2Body* Body() const
    {
        return m_pose.body;
    }
    const BodyPose& Pose() const
    {
        return m_pose;
    }
    int Serial() const
    {
        return m_serial;
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    // Hands the gathered forces to Box2D just before a step of dt seconds.
    void ApplyPendingForces(float dt);
    void ClearPendingForces();

    int m_serial = 0;
    bool m_inWorld = false;
    BodyPose m_pose;
    b2Joint* m_constraintJoint = nullptr;

    // What Box2D was last told, to notice designer values changed directly.
    bool m_appliedKinematic = false;
    float m_appliedMass = -1.0f;
    RigidbodyConstraints m_appliedConstraints = RigidbodyConstraints::NONE;
    bool m_massDirty = true;
    bool m_reshaped = false;

    // Set before the Box2D body exists.
    Vector2 m_initialVelocity{0.0f};
    float m_initialAngularVelocity = 0.0f;

    // Gathered until the next step.
    Vector2 m_force{0.0f};
    float m_torque = 0.0f;
    Vector2 m_impulse{0.0f};
    float m_angularImpulse = 0.0f;
    Vector2 m_acceleration{0.0f};
    float m_angularAcceleration = 0.0f;
    Vector2 m_velocityChange{0.0f};
    float m_angularVelocityChange = 0.0f;
    bool m_hasMoveTarget = false;
    Vector3 m_movePosition{};
    bool m_hasMoveRotation = false;
    Quaternion m_moveRotation{1, 0, 0, 0};
};
} // namespace platform
