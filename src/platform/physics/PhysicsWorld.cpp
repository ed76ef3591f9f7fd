/*
 * Keeps a Box2D world in step with the scene's nodes. Components register here and get their Box2D
 * bodies, fixtures and joints at the next Sync, which works in a fixed order: bodies, colliders,
 * masses, hinges. Each step runs Sync, feeds in forces and kinematic sweeps, steps Box2D, then
 * writes the body poses back to the nodes. Between steps, SyncTransforms does a cheaper pass for
 * queries. Dirty flags on the components carry work from one stage to the next, and
 * m_structureChanged forces a full Sync when the set of parts has changed.
 */
#include "PhysicsWorld.h"

#include "Collider.h"
#include "ContactTracker.h"
#include "FixtureMath.h"
#include "HingeJoint.h"
#include "Rigidbody.h"

#include "platform/app/Log.h"
#include "platform/data/ProjectSettings.h"

#include <algorithm>
#include <box2d/box2d.h>

#include <cassert>
#include <cmath>

namespace platform
{
namespace
{
// Set at the end of the constructor and cleared by the destructor; null means that no world
// exists, which TryGet passes on to its callers.
PhysicsWorld* s_instance = nullptr;

// Inertia of a body that carries no solid outline: a disc of half a unit across.
constexpr float SHAPELESS_INERTIA_PER_MASS = 0.125f;
// Floor for a mass of zero or less, which b2Body::SetMassData would otherwise replace with 1.
constexpr float MIN_MASS = 1e-4f;

// The placement of `node` relative to `ancestor`, from local transforms only, so that it stays bit-identical while
// the ancestor itself moves.
Matrix4 RelativeMatrix(const Node& node, const Node& ancestor)
{
    Matrix4 m(1.0f);
    // Each parent is multiplied in from the left, so for ancestor > P > N the result is P·N,
    // without the ancestor's own transform. If the ancestor isn't above the node, the walk reaches
    // the root and gives the full world matrix.
    for (const Node* n = &node; n && n != &ancestor; n = n->Parent())
        m = math::TRS(n->LocalPosition(), n->LocalRotation(), n->LocalScale()) * m;
    return m;
}

// The turn about z, in radians, that takes `from` to `to`. A turn by θ about z has z = sin(θ/2)
// and w = cos(θ/2), hence the doubling: for 90° both are about 0.707, atan2 gives 45° and the
// result is 90°.
float PlanarAngleBetween(const Quaternion& from, const Quaternion& to)
{
    Quaternion delta = to * glm::inverse(from);
    return 2.0f * std::atan2(delta.z, delta.w);
}
} // namespace

PhysicsWorld::PhysicsWorld()
{
    const Vector2 g = ProjectSettings::Get().gravity;
    m_world = std::make_unique<b2World>(b2Vec2(g.x, g.y));
    m_contacts = std::make_unique<ContactTracker>();
    // The tracker listens to contacts, decides which fixtures may collide and is told of joints
    // and fixtures that Box2D frees along with a body, so it has to exist before any of these can
    // happen.
    m_world->SetContactListener(m_contacts.get());
    m_world->SetContactFilter(m_contacts.get());
    m_world->SetDestructionListener(m_contacts.get());
    b2BodyDef ground;
    // A static body at the origin without fixtures. Hinges without a connected body and the joints
    // that freeze axes use it as their fixed end.
    m_ground = m_world->CreateBody(&ground);
    s_instance = this;
}

// Clears the components' Box2D pointers first, while the lists are still intact, then takes the
// listeners off and frees the world with everything in it. No joint or fixture is destroyed
// singly, since the world owns their memory.
PhysicsWorld::~PhysicsWorld()
{
    // Components that outlive the world must not reach into it.
    for (Collider* c : m_colliders)
    {
        c->m_inWorld = false;
        c->m_fixtures.clear();
        c->m_static.body = nullptr;
        c->m_carrier = nullptr;
        c->m_shapeKey.clear();
    }
    for (Rigidbody* rb : m_bodies)
    {
        rb->m_inWorld = false;
        rb->m_pose.body = nullptr;
        rb->m_constraintJoint = nullptr;
    }
    for (HingeJoint* j : m_joints)
    {
        j->m_inWorld = false;
        j->m_joint = nullptr;
    }
    m_world->SetContactListener(nullptr);
    m_world->SetDestructionListener(nullptr);
    m_world.reset();
    if (s_instance == this)
        s_instance = nullptr;
}

// Makes the world on first use. This relies on AddModule constructing it before returning, because
// the constructor is what sets s_instance.
PhysicsWorld& PhysicsWorld::Get()
{
    if (!s_instance)
        Engine::Instance().AddModule<PhysicsWorld>();
    return *s_instance;
}

PhysicsWorld* PhysicsWorld::TryGet()
{
    return s_instance;
}

Vector3 PhysicsWorld::Gravity() const
{
    b2Vec2 g = m_world->GetGravity();
    return Vector3(g.x, g.y, 0.0f);
}

// Only the x and y parts are used; z is dropped, and Gravity() reports it as zero.
void PhysicsWorld::SetGravity(const Vector3& gravity)
{
    m_world->SetGravity(b2Vec2(gravity.x, gravity.y));
}

// The order matters: Sync must come before the forces so that new bodies exist to receive them,
// and overlaps are searched only after AfterStep so that they see the final poses.
void PhysicsWorld::PhysicsStep(float fixedDeltaTime)
{
    // 1. Box2D catches up with the scene: enabled and disabled parts, nodes moved by code.
    Sync();
    // 2. Forces gathered since the last step, and the sweeps of kinematic bodies asked to move.
    BeforeStep(fixedDeltaTime);
    // 3. One Box2D step.
    m_world->Step(fixedDeltaTime, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    ++m_stepCount;
    // 4. Nodes follow their bodies.
    AfterStep();
    // 5. Trigger overlaps at the new poses, and the solid touches of what moved without being simulated.
    m_contacts->FindTriggerOverlaps(*m_world, m_colliders);
    m_contacts->FindMovingTouches(*m_world, m_colliders, fixedDeltaTime);
}

// Kept apart from PhysicsStep, so that what the step gathered is handed out once Box2D is unlocked
// and the nodes stand at their new poses.
void PhysicsWorld::PhysicsContacts()
{
    m_contacts->Dispatch();
}

void PhysicsWorld::Sync()
{
    // Box2D can't create or destroy bodies, fixtures or joints while it is stepping, so a sync
    // from inside one of its callbacks is ruled out.
    assert(!m_world->IsLocked());
    if (m_structureChanged)
        OrderWriteBacks();
    // Cleared before the bodies are synced, not after: ApplySettings may raise it again for a body
    // that changed type, and that must survive to make the next SyncTransforms a full one.
    m_structureChanged = false;
    // 1. Bodies: new ones made, changed values applied, nodes moved by code followed.
    for (Rigidbody* rb : m_bodies)
        SyncBody(*rb);
    // 2. Colliders: carried by the right body, following or rebuilt from their nodes.
    for (Collider* c : m_colliders)
        SyncCollider(*c, true);
    // 3. Mass spread over the outlines each body now carries; frozen axes anchored at the centre of mass.
    UpdateMasses();
    // 4. Hinges between bodies that exist.
    for (HingeJoint* j : m_joints)
        SyncJoint(*j);
}

// The light version for queries: it follows moved nodes and rebuilds outlines where needed, but
// leaves changed settings, shape values, layers and hinges to the next full Sync. Pending
// additions or removals call for the full one, as colliders may need a new carrier.
void PhysicsWorld::SyncTransforms()
{
    if (m_structureChanged)
    {
        Sync();
        return;
    }
    assert(!m_world->IsLocked());
    for (Rigidbody* rb : m_bodies)
        FollowNode(*rb);
    for (Collider* c : m_colliders)
        SyncCollider(*c, false);
    UpdateMasses();
}

// Runs after the colliders, as they mark their carriers dirty when fixtures change. Clearing
// m_reshaped here, and not earlier, lets each carried collider see it first.
void PhysicsWorld::UpdateMasses()
{
    for (Rigidbody* rb : m_bodies)
    {
        if (rb->m_massDirty)
            UpdateMass(*rb);
        rb->m_reshaped = false;
    }
}

// Creates the body on the first sync after registration; later calls apply changed settings and
// follow the node.
void PhysicsWorld::SyncBody(Rigidbody& rb)
{
    Node& node = rb.GetNode();
    if (!rb.m_pose.body)
    {
        Vector3 p = node.Position();
        b2BodyDef def;
        def.type = rb.m_isKinematic ? b2_kinematicBody : b2_dynamicBody;
        def.position.Set(p.x, p.y);
        // Velocities given before the body existed start it off, but only if it is dynamic. They
        // are reset below either way, so a body made anew later doesn't start with them.
        if (!rb.m_isKinematic)
        {
            def.linearVelocity.Set(rb.m_initialVelocity.x, rb.m_initialVelocity.y);
            def.angularVelocity = rb.m_initialAngularVelocity;
        }
        rb.m_pose.body = m_world->CreateBody(&def);
        rb.m_pose.Rebase(node);
        rb.m_appliedKinematic = rb.m_isKinematic;
        // These match a fresh Box2D body, which has no frozen rotation, while a mass of -1 makes
        // ApplySettings see the real mass as a change and mark it for UpdateMass.
        rb.m_appliedConstraints = RigidbodyConstraints::NONE;
        rb.m_appliedMass = -1.0f;
        rb.m_initialVelocity = Vector2(0.0f);
        rb.m_initialAngularVelocity = 0.0f;
        rb.m_reshaped = true;
        ApplySettings(rb);
        return;
    }
    ApplySettings(rb);
    FollowNode(rb);
}

// Brings the body to its node when code has moved the node. A plain move keeps the fixtures; a
// reshaped node also sets m_reshaped, which makes SyncCollider rebuild the outlines the body
// carries.
void PhysicsWorld::FollowNode(Rigidbody& rb)
{
    Node& node = rb.GetNode();
    switch (rb.m_pose.Compare(node))
    {
    case BodyPose::Change::NONE:
        return;
    case BodyPose::Change::MOVED:
        rb.m_pose.Follow(node);
        break;
    case BodyPose::Change::RESHAPED:
        rb.m_pose.Rebase(node);
        rb.m_reshaped = true;
        break;
    }
    // Frozen axes are anchored where the body was.
    if (HasConstraint(rb.m_constraints, RigidbodyConstraints::FREEZE_POSITION_X) ||
        HasConstraint(rb.m_constraints, RigidbodyConstraints::FREEZE_POSITION_Y))
        rb.m_massDirty = true;
}

// Copies the component's values to its body. Type, constraints and mass are compared with what was
// last applied, because changing them costs a mass update; the others are simply set each time.
// Without a body it does nothing, and SyncBody calls it again once there is one.
void PhysicsWorld::ApplySettings(Rigidbody& rb)
{
    b2Body* body = rb.m_pose.body;
    if (!body)
        return;
    // Changing a body's type remakes its contacts and may break its hinges.
    m_structureChanged = m_structureChanged || rb.m_isKinematic != rb.m_appliedKinematic;
    if (rb.m_isKinematic != rb.m_appliedKinematic)
    {
        // SetType recomputes the mass from the fixtures' density, so the set mass has to be put
        // back by UpdateMass.
        body->SetType(rb.m_isKinematic ? b2_kinematicBody : b2_dynamicBody);
        if (rb.m_isKinematic)
        {
            // Kinematic bodies move only when code moves them.
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            body->SetAngularVelocity(0.0f);
        }
        rb.m_appliedKinematic = rb.m_isKinematic;
        rb.m_massDirty = true;
    }
    body->SetGravityScale(rb.m_useGravity ? 1.0f : 0.0f);
    body->SetLinearDamping(std::max(0.0f, rb.m_drag));
    body->SetAngularDamping(std::max(0.0f, rb.m_angularDrag));
    if (rb.m_constraints != rb.m_appliedConstraints)
    {
        // SetFixedRotation also resets the body's mass data, one more reason to mark it dirty.
        // Frozen positions are handled by UpdateConstraintJoint, which UpdateMass calls.
        body->SetFixedRotation(HasConstraint(rb.m_constraints, RigidbodyConstraints::FREEZE_ROTATION_Z));
        rb.m_appliedConstraints = rb.m_constraints;
        rb.m_massDirty = true;
    }
    if (rb.m_mass != rb.m_appliedMass)
    {
        rb.m_appliedMass = rb.m_mass;
        rb.m_massDirty = true;
    }
}

// Gives a dynamic body its set mass and then remakes the joint for frozen axes, in that order,
// because the joint is anchored at the centre of mass, which may just have shifted.
void PhysicsWorld::UpdateMass(Rigidbody& rb)
{
    b2Body* body = rb.m_pose.body;
    rb.m_massDirty = false;
    if (!body)
        return;
    if (body->GetType() == b2_dynamicBody)
    {
        // The designer sets the total mass; the outlines only say how it is spread.
        body->ResetMassData();
        b2MassData data;
        body->GetMassData(&data);
        const float mass = std::max(rb.m_mass, MIN_MASS);
        bool shaped = false;
        // Trigger fixtures have zero density, so a body that carries only triggers counts as
        // shapeless.
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            shaped = shaped || f->GetDensity() > 0.0f;
        if (shaped && data.mass > 0.0f)
        {
            // Inertia grows in proportion to mass for a fixed shape: outlines that weigh 4 with an
            // inertia of 2 at density 1 become 10 and 5 for a set mass of 10. The centre stays
            // where the outlines put it.
            data.I *= mass / data.mass;
            data.mass = mass;
        }
        else
        {
            data.mass = mass;
            data.center.SetZero();
            // A disc's inertia is m·r²/2, so with r = 0.5 a mass of 2 gives 0.25. Without it the
            // body would have no inertia and torques couldn't turn it.
            data.I = mass * SHAPELESS_INERTIA_PER_MASS;
        }
        body->SetMassData(&data);
    }
    UpdateConstraintJoint(rb);
}

// Always remakes the joint instead of adjusting it, because its anchor is fixed at creation and
// must be the present centre of mass.
void PhysicsWorld::UpdateConstraintJoint(Rigidbody& rb)
{
    if (rb.m_constraintJoint)
    {
        m_world->DestroyJoint(rb.m_constraintJoint);
        rb.m_constraintJoint = nullptr;
    }
    b2Body* body = rb.m_pose.body;
    if (!body)
        return;
    const bool freezeX = HasConstraint(rb.m_constraints, RigidbodyConstraints::FREEZE_POSITION_X);
    const bool freezeY = HasConstraint(rb.m_constraints, RigidbodyConstraints::FREEZE_POSITION_Y);
    const b2Vec2 anchor = body->GetWorldCenter();
    // With both axes frozen the centre is pinned but the body may still turn; stopping that is
    // left to the fixed rotation set in ApplySettings.
    if (freezeX && freezeY)
    {
        b2RevoluteJointDef def;
        def.Initialize(m_ground, body, anchor);
        rb.m_constraintJoint = m_world->CreateJoint(&def);
    }
    else if (freezeX || freezeY)
    {
        // A point on a line, free to slide along the other axis and to turn.
        b2WheelJointDef def;
        // The axis given is the free one: freezing x leaves (0, 1), so the centre can slide only
        // along y.
        def.Initialize(m_ground, body, anchor, freezeX ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
        rb.m_constraintJoint = m_world->CreateJoint(&def);
    }
}

// Puts the collider's fixtures on the right body and rebuilds them only when something that shapes
// them has changed. With `full` false the carrier is kept as it was, and the shape values and
// layer aren't looked at.
void PhysicsWorld::SyncCollider(Collider& c, bool full)
{
    Node& node = c.GetNode();
    Rigidbody* carrier = c.m_carrier;
    if (full)
    {
        carrier = c.AttachedRigidbody();
        // A carrier without a Box2D body can't hold fixtures, so until it has one the collider
        // gets a static body of its own.
        if (carrier && !carrier->m_pose.body)
            carrier = nullptr;
    }
    bool rebuild = !c.m_built;
    if (carrier != c.m_carrier || (!carrier && !c.m_static.body))
    {
        // Fixtures go before the static body does: destroying a body frees its fixtures, and
        // m_fixtures would be left with dead pointers. The old carrier has lost outlines, so its
        // mass spread must be worked out again.
        DestroyFixtures(c);
        if (c.m_carrier)
            c.m_carrier->m_massDirty = true;
        if (carrier && c.m_static.body)
        {
            m_world->DestroyBody(c.m_static.body);
            c.m_static.body = nullptr;
        }
        if (!carrier && !c.m_static.body)
        {
            b2BodyDef def;
            def.type = b2_staticBody;
            c.m_static.body = m_world->CreateBody(&def);
            c.m_static.Rebase(node);
        }
        c.m_carrier = carrier;
        rebuild = true;
    }
    BodyPose& pose = carrier ? carrier->m_pose : c.m_static;
    if (!carrier)
    {
        // A static collider that merely moved takes its body along and keeps its fixtures; only a
        // reshaped node needs new ones.
        switch (pose.Compare(node))
        {
        case BodyPose::Change::NONE:
            break;
        case BodyPose::Change::MOVED:
            pose.Follow(node);
            c.m_movedByCode = true;
            break;
        case BodyPose::Change::RESHAPED:
            pose.Rebase(node);
            c.m_movedByCode = true;
            rebuild = true;
            break;
        }
    }
    else if (carrier->m_reshaped)
    {
        rebuild = true;
    }
    // A collider below its body's node is rebuilt when code moves it relative to the body.
    if (carrier && &carrier->GetNode() != &node)
    {
        // An exact comparison is enough here, since the matrix is built from local transforms and
        // doesn't change by rounding while the body moves.
        Matrix4 relative = RelativeMatrix(node, carrier->GetNode());
        if (relative != c.m_relative)
        {
            c.m_relative = relative;
            rebuild = true;
        }
    }
    // Designer values changed in place are noticed before each step.
    if (full)
    {
        c.ShapeKey(m_keyScratch);
        if (m_keyScratch != c.m_shapeKey)
        {
            // The swap stores the new key without copying it; the old one left in the scratch is
            // overwritten by the next collider.
            c.m_shapeKey.swap(m_keyScratch);
            rebuild = true;
        }
    }
    if (rebuild)
    {
        DestroyFixtures(c);
        BuildFixtures(c, pose);
        if (carrier)
            carrier->m_massDirty = true;
    }
    // Box2D doesn't ask the contact filter again about existing contacts unless told to. Fixtures
    // built just above already carry the new layer, because BuildFixtures records it.
    if (full && node.layer != c.m_appliedLayer)
    {
        c.m_appliedLayer = node.layer;
        for (b2Fixture* f : c.m_fixtures)
            f->Refilter();
    }
}

// Turns the collider's outline, taken at its node's world matrix, into polygon and circle fixtures
// on the given body. An outline without pieces yields no fixtures but still counts as built, so it
// isn't tried again on every sync.
void PhysicsWorld::BuildFixtures(Collider& c, BodyPose& pose)
{
    std::vector<ConvexPiece> pieces;
    float zMin = 0.0f, zMax = 0.0f;
    c.BuildOutline(c.GetNode().LocalToWorldMatrix(), pieces, zMin, zMax);
    // Depths are kept relative to the pose: an outline from 1.5 to 2.5 on a body at z = 2 is
    // stored as -0.5 to 0.5.
    c.m_zMin = zMin - pose.position.z;
    c.m_zMax = zMax - pose.position.z;
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    const b2Transform& xf = pose.body->GetTransform();
    for (const ConvexPiece& piece : pieces)
        FixtureMath::AppendShapes(piece, xf, polygons, circles);
    b2FixtureDef def;
    // Density 1 only weighs the outlines by area against each other; UpdateMass scales the sum to
    // the set mass. Triggers add nothing.
    def.density = c.m_isTrigger ? 0.0f : 1.0f;
    def.friction = std::max(0.0f, c.m_friction);
    def.restitution = std::max(0.0f, c.m_bounciness);
    def.isSensor = c.m_isTrigger;
    // An id, not a pointer: the queries in Physics.cpp look it up in ColliderRegistry and skip it
    // if nothing is found.
    def.userData.pointer = static_cast<uintptr_t>(c.Id());
    for (const b2PolygonShape& shape : polygons)
    {
        def.shape = &shape;
        // CreateFixture clones the shape, so the local vectors may go out of scope afterwards.
        c.m_fixtures.push_back(pose.body->CreateFixture(&def));
    }
    for (const b2CircleShape& shape : circles)
    {
        def.shape = &shape;
        c.m_fixtures.push_back(pose.body->CreateFixture(&def));
    }
    c.m_built = true;
    c.m_appliedLayer = c.GetNode().layer;
}

void PhysicsWorld::DestroyFixtures(Collider& c)
{
    for (b2Fixture* f : c.m_fixtures)
        f->GetBody()->DestroyFixture(f);
    c.m_fixtures.clear();
    c.m_built = false;
}

// Makes, remakes or drops the Box2D joint so that it fits the present bodies and settings. If
// either end is missing or inactive, or both are the same body, the joint is destroyed, and a
// later sync makes it again once both ends are back.
void PhysicsWorld::SyncJoint(HingeJoint& j)
{
    Rigidbody* own = j.GetComponent<Rigidbody>();
    b2Body* bodyB = own && own->IsActiveAndEnabled() ? own->Body() : nullptr;
    // Reported once per hinge, or the log would fill up with every sync.
    if (!own && !j.m_reportedMissingBody)
    {
        Log::Error("HingeJoint on '" + j.GetNode().Path() + "' needs a Rigidbody on its node");
        j.m_reportedMissingBody = true;
    }
    Rigidbody* other = j.m_connectedBody.Get();
    // Without a connected body the hinge pins to the world; once its connected body is destroyed it holds nothing.
    b2Body* bodyA = j.m_connectedBody.Expired() ? nullptr : m_ground;
    if (other)
        bodyA = other->IsActiveAndEnabled() ? other->Body() : nullptr;
    if (!bodyA || !bodyB || bodyA == bodyB)
    {
        DestroyJoint(j);
        return;
    }
    // A Box2D joint can't change its bodies or its collide-connected flag after creation, so a
    // change in any of them means a new joint.
    if (j.m_joint &&
        (j.m_bodyA != bodyA || j.m_bodyB != bodyB || j.m_joint->GetCollideConnected() != j.m_enableCollision))
        DestroyJoint(j);
    if (!j.m_joint)
    {
        Vector3 anchor = j.GetNode().TransformPoint(j.m_anchor);
        Vector3 connected = anchor;
        if (!j.m_autoConfigureConnectedAnchor)
            connected = other ? other->GetNode().TransformPoint(j.m_connectedAnchor) : j.m_connectedAnchor;
        // The connected body is A, so that the joint angle is this body's turn relative to it.
        b2RevoluteJointDef def;
        def.bodyA = bodyA;
        def.bodyB = bodyB;
        def.localAnchorA = bodyA->GetLocalPoint(b2Vec2(connected.x, connected.y));
        def.localAnchorB = bodyB->GetLocalPoint(b2Vec2(anchor.x, anchor.y));
        // The present angle between the bodies becomes the hinge's zero, so limits count from the
        // pose in which the joint was made.
        def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
        def.collideConnected = j.m_enableCollision;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
        j.m_joint = m_world->CreateJoint(&def);
        j.m_bodyA = bodyA;
        j.m_bodyB = bodyB;
        // Set to the opposite on purpose, so that the block below always applies the limits to a
        // new joint.
        j.m_appliedUseLimits = !j.m_useLimits;
    }
    if (j.m_useLimits != j.m_appliedUseLimits || j.m_limits.min != j.m_appliedLimits.min ||
        j.m_limits.max != j.m_appliedLimits.max)
    {
        auto* hinge = static_cast<b2RevoluteJoint*>(j.m_joint);
        // Box2D requires lower <= upper, so limits entered the wrong way round are sorted: min 30
        // and max -10 become -10° to 30°, about -0.175 to 0.524 radians.
        float lower = std::min(j.m_limits.min, j.m_limits.max) * math::DEG2RAD;
        float upper = std::max(j.m_limits.min, j.m_limits.max) * math::DEG2RAD;
        hinge->SetLimits(lower, upper);
        hinge->EnableLimit(j.m_useLimits);
        j.m_appliedUseLimits = j.m_useLimits;
        j.m_appliedLimits = j.m_limits;
    }
}

void PhysicsWorld::DestroyJoint(HingeJoint& j)
{
    if (j.m_joint)
        m_world->DestroyJoint(j.m_joint);
    j.m_joint = nullptr;
    j.m_bodyA = j.m_bodyB = nullptr;
}

// Hands over pending forces and gives kinematic bodies the velocity that takes them to their
// target in just this step. A zero dt sets no velocity, as it would divide by zero.
void PhysicsWorld::BeforeStep(float dt)
{
    for (Rigidbody* rb : m_bodies)
    {
        rb->ApplyPendingForces(dt);
        b2Body* body = rb->m_pose.body;
        if (!body || body->GetType() != b2_kinematicBody || dt <= 0.0f)
            continue;
        // A kinematic body asked to move sweeps there over the step, so that it pushes what stands in the way.
        if (rb->m_hasMoveTarget)
        {
            // To cover 0.1 units in a step of 0.02 s the body moves at 5 units per second.
            b2Vec2 delta = b2Vec2(rb->m_movePosition.x, rb->m_movePosition.y) - body->GetPosition();
            body->SetLinearVelocity((1.0f / dt) * delta);
        }
        if (rb->m_hasMoveRotation)
        {
            float turn = PlanarAngleBetween(rb->m_pose.rotation, rb->m_moveRotation);
            body->SetAngularVelocity(turn / dt);
        }
    }
}

// Run by Sync when the structure has changed; AfterStep uses the stored depths until then. The
// stable sort keeps bodies of equal depth in the order of m_bodies.
void PhysicsWorld::OrderWriteBacks()
{
    // Parents first: a ragdoll's bones are nested bodies, and a parent written after its child would carry the
    // child's node away from the child's body.
    auto depth = [](const Rigidbody* rb) {
        int d = 0;
        for (const Node* n = rb->GetNode().Parent(); n; n = n->Parent())
            ++d;
        return d;
    };
    m_writeOrder.clear();
    for (Rigidbody* rb : m_bodies)
        m_writeOrder.emplace_back(depth(rb), rb);
    std::stable_sort(m_writeOrder.begin(), m_writeOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Writes poses back in the order set by OrderWriteBacks, so a parent's node is final before its
// children are placed.
void PhysicsWorld::AfterStep()
{
    for (const auto& entry : m_writeOrder)
    {
        Rigidbody* rb = entry.second;
        b2Body* body = rb->m_pose.body;
        if (!body)
            continue;
        if (rb->m_hasMoveTarget || rb->m_hasMoveRotation)
        {
            // The sweep ends exactly on the asked pose.
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            body->SetAngularVelocity(0.0f);
            Node& node = rb->GetNode();
            if (rb->m_hasMoveTarget)
                node.SetPosition(rb->m_movePosition);
            if (rb->m_hasMoveRotation)
                node.SetRotation(rb->m_moveRotation);
            rb->m_hasMoveTarget = rb->m_hasMoveRotation = false;
            // Takes up the node's new pose now, so that the next sync doesn't treat the move as
            // one made by code.
            FollowNode(*rb);
            continue;
        }
        // A body that fell asleep in this step still moved in it; one below a node that just moved is put back
        // where its body is.
        if (body->GetType() == b2_dynamicBody &&
            (body->IsAwake() || rb->m_pose.BodyMoved() ||
             (entry.first > 0 && rb->m_pose.Compare(rb->GetNode()) != BodyPose::Change::NONE)))
            rb->m_pose.WriteBack(rb->GetNode());
    }
}

// Only registers the collider; its fixtures are made at the next sync. Inserting by id keeps the
// list in creation order, however often colliders are switched off and on.
void PhysicsWorld::AddCollider(Collider& c)
{
    if (c.m_inWorld)
        return;
    m_structureChanged = true;
    auto at = std::lower_bound(m_colliders.begin(), m_colliders.end(), &c,
                               [](const Collider* a, const Collider* b) { return a->Id() < b->Id(); });
    m_colliders.insert(at, &c);
    c.m_inWorld = true;
}

// Frees the Box2D parts at once, since the component may not live until the next sync. This must
// not happen while Box2D is stepping, when fixtures and bodies can't be destroyed.
void PhysicsWorld::RemoveCollider(Collider& c)
{
    if (!c.m_inWorld)
        return;
    m_structureChanged = true;
    DestroyFixtures(c);
    if (c.m_static.body)
    {
        m_world->DestroyBody(c.m_static.body);
        c.m_static.body = nullptr;
    }
    if (c.m_carrier)
        c.m_carrier->m_massDirty = true;
    c.m_carrier = nullptr;
    c.m_shapeKey.clear();
    c.m_touchPoseKnown = false;
    c.m_inWorld = false;
    m_colliders.erase(std::find(m_colliders.begin(), m_colliders.end(), &c));
    m_contacts->Forget(c.Id());
}

// Kept sorted by serial, so that bodies are synced and created in the same order whatever order
// they were enabled in.
void PhysicsWorld::AddBody(Rigidbody& rb)
{
    if (rb.m_inWorld)
        return;
    m_structureChanged = true;
    auto at = std::lower_bound(m_bodies.begin(), m_bodies.end(), &rb,
                               [](const Rigidbody* a, const Rigidbody* b) { return a->Serial() < b->Serial(); });
    m_bodies.insert(at, &rb);
    rb.m_inWorld = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb)
{
    if (!rb.m_inWorld)
        return;
    m_structureChanged = true;
    if (rb.m_pose.body)
    {
        // Box2D takes the carried fixtures and the joints with the body; the colliders become static next sync.
        for (Collider* c : m_colliders)
        {
            if (c->m_carrier == &rb)
            {
                // Forgotten before DestroyBody frees them, and m_built is cleared so that the next
                // sync builds them on their new body.
                c->m_fixtures.clear();
                c->m_built = false;
                c->m_carrier = nullptr;
            }
        }
        // The constraint joint is freed with the body, so its pointer is only cleared. Box2D
        // reports joints it frees this way to the destruction listener, m_contacts.
        m_world->DestroyBody(rb.m_pose.body);
        rb.m_pose.body = nullptr;
        rb.m_constraintJoint = nullptr;
    }
    rb.ClearPendingForces();
    rb.m_hasMoveTarget = rb.m_hasMoveRotation = false;
    rb.m_inWorld = false;
    m_bodies.erase(std::find(m_bodies.begin(), m_bodies.end(), &rb));
    // The write order holds raw pointers too, so the entry goes now instead of waiting for the
    // next OrderWriteBacks.
    std::erase_if(m_writeOrder, [&rb](const auto& entry) { return entry.second == &rb; });
}

void PhysicsWorld::AddJoint(HingeJoint& j)
{
    if (j.m_inWorld)
        return;
    m_structureChanged = true;
    m_joints.push_back(&j);
    j.m_inWorld = true;
}

// Destroys the Box2D joint at once, while the hinge's fields can still be reached, and leaves both
// bodies as they are.
void PhysicsWorld::RemoveJoint(HingeJoint& j)
{
    if (!j.m_inWorld)
        return;
    m_structureChanged = true;
    DestroyJoint(j);
    j.m_inWorld = false;
    m_joints.erase(std::find(m_joints.begin(), m_joints.end(), &j));
}
} // namespace platform
