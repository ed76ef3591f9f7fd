/*
 * Gives a scene node a Box2D body by registering with the physics world while enabled, and carries
 * the calls of game code over to that body. Forces are not passed on at once: they add up here
 * until ApplyPendingForces hands them over and clears them. Designer values are stored first and
 * pushed to Box2D straight away if a body exists. Without a body, velocities are kept as initial
 * values and positions come from the node. Motion is planar, so just x and y of linear values and
 * z of angular ones count.
 */
#include "Rigidbody.h"

#include "PhysicsWorld.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Engine.h"

#include <box2d/box2d.h>

namespace platform
{
namespace
{
// Serials follow the order of construction, and PhysicsWorld keeps its bodies sorted by them, so
// the order does not hang on memory addresses.
int s_nextSerial = 1;

const std::vector<std::pair<std::string, RigidbodyConstraints>>& ConstraintNames()
{
    static const std::vector<std::pair<std::string, RigidbodyConstraints>> names = {
        {"NONE", RigidbodyConstraints::NONE},
        {"FREEZE_POSITION_X", RigidbodyConstraints::FREEZE_POSITION_X},
        {"FREEZE_POSITION_Y", RigidbodyConstraints::FREEZE_POSITION_Y},
        {"FREEZE_POSITION_Z", RigidbodyConstraints::FREEZE_POSITION_Z},
        {"FREEZE_ROTATION_X", RigidbodyConstraints::FREEZE_ROTATION_X},
        {"FREEZE_ROTATION_Y", RigidbodyConstraints::FREEZE_ROTATION_Y},
        {"FREEZE_ROTATION_Z", RigidbodyConstraints::FREEZE_ROTATION_Z},
        {"FREEZE_POSITION", RigidbodyConstraints::FREEZE_POSITION},
        {"FREEZE_ROTATION", RigidbodyConstraints::FREEZE_ROTATION},
        {"FREEZE_ALL", RigidbodyConstraints::FREEZE_ALL},
    };
    return names;
}

// The turning effect of b applied at a, positive for counter-clockwise: an arm (2,0) with a force
// (0,3) gives 2 * 3 - 0 * 0 = 6.
float Cross(const Vector2& a, const Vector2& b)
{
    return a.x * b.y - a.y * b.x;
}
} // namespace

// Accepts one name, an integer of combined flags, or a list of names. On failure out keeps its
// former value, because it is written only once the whole input has been accepted.
bool FieldCodec<RigidbodyConstraints>::Read(const Json& j, RigidbodyConstraints& out, LoadContext& ctx)
{
    auto byName = [&](const Json& name, RigidbodyConstraints& value) {
        for (const auto& [text, flag] : ConstraintNames())
        {
            if (text == name.get<std::string>())
            {
                value = flag;
                return true;
            }
        }
        return ctx.Fail("unknown constraint \"" + name.get<std::string>() + "\"");
    };
    if (j.is_string())
        return byName(j, out);
    if (j.is_number_integer())
    {
        long long value = j.get<long long>();
        // The mask leaves just the bits outside FREEZE_ALL, so any flag the enum does not cover is
        // refused instead of being stored.
        if (value < 0 || (value & ~static_cast<long long>(RigidbodyConstraints::FREEZE_ALL)) != 0)
            return ctx.Fail("constraint value " + std::to_string(value) + " has unknown bits");
        out = static_cast<RigidbodyConstraints>(value);
        return true;
    }
    if (j.is_array())
    {
        // The flags are gathered apart from out, so a bad entry late in the list does not leave
        // half a result. An empty list means NONE.
        RigidbodyConstraints all = RigidbodyConstraints::NONE;
        for (const Json& name : j)
        {
            RigidbodyConstraints one = RigidbodyConstraints::NONE;
            // byName reads the entry as a string, so its type has to be checked first. Integers
            // are not accepted inside a list.
            if (!name.is_string())
                return ctx.Fail(std::string("expected constraint names, found ") + JsonTypeName(name));
            if (!byName(name, one))
                return false;
            all = all | one;
        }
        out = all;
        return true;
    }
    return ctx.Fail(std::string("expected a constraint name or a list of them, found ") + JsonTypeName(j));
}

Rigidbody::Rigidbody() : m_serial(s_nextSerial++)
{
}

Rigidbody::~Rigidbody()
{
    // A body that is still registered must leave the world before its memory goes, or the world
    // would keep a dangling pointer. TryGet is used because Get would create a world just to
    // remove something from it.
    if (m_inWorld)
        if (PhysicsWorld* world = PhysicsWorld::TryGet())
            world->RemoveBody(*this);
}

void Rigidbody::OnEnable()
{
    // Get creates the world on first use, which must not happen while the engine is shutting down.
    if (!Engine::IsQuitting())
        PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable()
{
    if (PhysicsWorld* world = PhysicsWorld::TryGet())
        world->RemoveBody(*this);
}

Vector3 Rigidbody::Velocity() const
{
    if (!m_pose.body)
        return Vector3(m_initialVelocity, 0.0f);
    const b2Vec2& v = m_pose.body->GetLinearVelocity();
    return Vector3(v.x, v.y, 0.0f);
}

// A kinematic body ignores this. Without a Box2D body the value is kept as the initial velocity,
// which Velocity also reports until there is one.
void Rigidbody::SetVelocity(const Vector3& velocity)
{
    if (m_isKinematic)
        return;
    if (m_pose.body)
        m_pose.body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    else
        m_initialVelocity = Vector2(velocity);
}

Vector3 Rigidbody::AngularVelocity() const
{
    return Vector3(0.0f, 0.0f, m_pose.body ? m_pose.body->GetAngularVelocity() : m_initialAngularVelocity);
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity)
{
    // A frozen spin is refused here for the same reason as in ApplyPendingForces: Box2D would turn
    // the body by a velocity set directly.
    if (m_isKinematic || HasConstraint(m_constraints, RigidbodyConstraints::FREEZE_ROTATION_Z))
        return;
    if (m_pose.body)
        m_pose.body->SetAngularVelocity(angularVelocity.z);
    else
        m_initialAngularVelocity = angularVelocity.z;
}

// Each mode has its own sum because mass and step length enter differently. Repeated calls add up,
// and the z part is dropped.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    Vector2 f(force);
    switch (mode)
    {
    case ForceMode::FORCE:
        m_force += f;
        break;
    case ForceMode::ACCELERATION:
        m_acceleration += f;
        break;
    case ForceMode::IMPULSE:
        m_impulse += f;
        break;
    case ForceMode::VELOCITY_CHANGE:
        m_velocityChange += f;
        break;
    }
}

// Splits an off-centre push into the same push through the centre of mass and a turning part. The
// arm is measured now, so later movement before the step does not change it.
void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode)
{
    AddForce(force, mode);
    Vector2 arm = Vector2(worldPosition) - Vector2(WorldCenterOfMass());
    Vector2 f(force);
    switch (mode)
    {
    case ForceMode::FORCE:
        m_torque += Cross(arm, f);
        break;
    case ForceMode::ACCELERATION:
        // A torque needs a force, so the acceleration is multiplied by the mass first. With mass
        // 2, arm (1,0) and acceleration (0,3) the force is (0,6) and the torque 6. VELOCITY_CHANGE
        // does the same for the angular impulse.
        m_torque += Cross(arm, f * m_mass);
        break;
    case ForceMode::IMPULSE:
        m_angularImpulse += Cross(arm, f);
        break;
    case ForceMode::VELOCITY_CHANGE:
        m_angularImpulse += Cross(arm, f * m_mass);
        break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    switch (mode)
    {
    case ForceMode::FORCE:
        m_torque += torque.z;
        break;
    case ForceMode::ACCELERATION:
        m_angularAcceleration += torque.z;
        break;
    case ForceMode::IMPULSE:
        m_angularImpulse += torque.z;
        break;
    case ForceMode::VELOCITY_CHANGE:
        m_angularVelocityChange += torque.z;
        break;
    }
}

void Rigidbody::ClearPendingForces()
{
    m_force = m_impulse = m_acceleration = m_velocityChange = Vector2(0.0f);
    m_torque = m_angularImpulse = m_angularAcceleration = m_angularVelocityChange = 0.0f;
}

// Must run before the Box2D step that is to use the forces, with dt as that step's length. Nothing
// is left pending on return, whichever path is taken, so no push counts twice.
void Rigidbody::ApplyPendingForces(float dt)
{
    b2Body* body = m_pose.body;
    // Pushes on a body that is not dynamic are thrown away, so they cannot pile up and burst out
    // when it becomes dynamic.
    if (!body || body->GetType() != b2_dynamicBody)
    {
        ClearPendingForces();
        return;
    }
    bool linear = m_force != Vector2(0.0f) || m_impulse != Vector2(0.0f) || m_acceleration != Vector2(0.0f) ||
                  m_velocityChange != Vector2(0.0f);
    bool angular = m_torque != 0.0f || m_angularImpulse != 0.0f || m_angularAcceleration != 0.0f ||
                   m_angularVelocityChange != 0.0f;
    if (HasConstraint(m_constraints, RigidbodyConstraints::FREEZE_ROTATION_Z))
    {
        // Box2D would still turn a body whose spin was set directly.
        angular = false;
        // Cleared here as well, because the early return below skips ClearPendingForces and the
        // turning would otherwise wait until the constraint is lifted.
        m_torque = m_angularImpulse = m_angularAcceleration = m_angularVelocityChange = 0.0f;
    }
    // Returns before the wake-up call, so a body with nothing pending may stay asleep.
    if (!linear && !angular)
        return;
    body->SetAwake(true);
    // Velocity changes go straight onto the velocity so that they are exact whatever the mass.
    Vector2 dv = m_velocityChange + m_acceleration * dt;
    // An acceleration of 10 with dt 0.02 adds 0.2 to the velocity for any mass. A force of 10 on
    // mass 2 adds 0.1, through Box2D's own integration.
    if (dv != Vector2(0.0f))
        body->SetLinearVelocity(body->GetLinearVelocity() + b2Vec2(dv.x, dv.y));
    float dw = m_angularVelocityChange + m_angularAcceleration * dt;
    if (dw != 0.0f)
        body->SetAngularVelocity(body->GetAngularVelocity() + dw);
    if (m_impulse != Vector2(0.0f))
        body->ApplyLinearImpulseToCenter(b2Vec2(m_impulse.x, m_impulse.y), true);
    if (m_angularImpulse != 0.0f)
        body->ApplyAngularImpulse(m_angularImpulse, true);
    if (m_force != Vector2(0.0f))
        body->ApplyForceToCenter(b2Vec2(m_force.x, m_force.y), true);
    if (m_torque != 0.0f)
        body->ApplyTorque(m_torque, true);
    ClearPendingForces();
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    // Stored before the call because ApplySettings takes its values from this component. The other
    // setters below keep the same order.
    m_isKinematic = kinematic;
    if (m_pose.body)
        PhysicsWorld::Get().ApplySettings(*this);
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    m_useGravity = useGravity;
    if (m_pose.body)
        PhysicsWorld::Get().ApplySettings(*this);
}

void Rigidbody::SetMass(float mass)
{
    // Not checked here: callers must keep the mass above 0, the range the field registration
    // enforces on load.
    m_mass = mass;
    if (m_pose.body)
        PhysicsWorld::Get().ApplySettings(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints)
{
    m_constraints = constraints;
    if (m_pose.body)
        PhysicsWorld::Get().ApplySettings(*this);
}

// For a kinematic body this just records a target, and a later call replaces an earlier one. In
// other cases the node itself is moved at once.
void Rigidbody::MovePosition(const Vector3& position)
{
    if (m_pose.body && m_isKinematic)
    {
        m_hasMoveTarget = true;
        m_movePosition = position;
        return;
    }
    GetNode().SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation)
{
    if (m_pose.body && m_isKinematic)
    {
        // Has its own flag, so a rotation can be requested without a position and the other way
        // round.
        m_hasMoveRotation = true;
        m_moveRotation = rotation;
        return;
    }
    GetNode().SetRotation(rotation);
}

Vector3 Rigidbody::Position() const
{
    if (!m_pose.body)
        return GetNode().Position();
    const b2Vec2& p = m_pose.body->GetPosition();
    // Box2D knows no depth, so z comes from the stored pose.
    return Vector3(p.x, p.y, m_pose.position.z);
}

Vector3 Rigidbody::WorldCenterOfMass() const
{
    if (!m_pose.body)
        return GetNode().Position();
    const b2Vec2& c = m_pose.body->GetWorldCenter();
    return Vector3(c.x, c.y, m_pose.position.z);
}

bool Rigidbody::IsSleeping() const
{
    return m_pose.body && !m_pose.body->IsAwake();
}

void Rigidbody::WakeUp()
{
    if (m_pose.body)
        m_pose.body->SetAwake(true);
}

void Rigidbody::Sleep()
{
    // Box2D zeroes the velocities of a body put to sleep, so waking it does not resume the old
    // motion. Forces already pending here stay and will wake it when applied.
    if (m_pose.body)
        m_pose.body->SetAwake(false);
}

// The bounds apply to values read from data: mass must be above 0, while both drags may be 0.
// m_constraints is read by the codec above.
PLATFORM_COMPONENT(Rigidbody, bounded(FIELD(m_mass), Above(0)), bounded(FIELD(m_drag), AtLeast(0)),
                   bounded(FIELD(m_angularDrag), AtLeast(0)), FIELD(m_useGravity), FIELD(m_isKinematic),
                   FIELD(m_constraints));
} // namespace platform
