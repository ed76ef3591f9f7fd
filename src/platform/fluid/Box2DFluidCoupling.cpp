#include "Box2DFluidCoupling.h"

#include "platform/physics/Collider.h"
#include "platform/physics/ColliderRegistry.h"

#include <box2d/box2d.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform
{

namespace
{

glm::vec2 ToGlm(const b2Vec2& v)
{
    return glm::vec2(v.x, v.y);
}

// A soft body that code moved faster than this between two steps was put somewhere, not walked there: it takes no
// speed from the jump, or it would throw the fluid it lands in.
constexpr float MAX_MOVED_SPEED = 8.0f;

int ColliderId(const b2Fixture& fixture)
{
    // Box2D 2.4.1 has no const accessor for the user data.
    const std::uintptr_t raw = const_cast<b2Fixture&>(fixture).GetUserData().pointer;
    return raw <= static_cast<std::uintptr_t>(INT_MAX) ? static_cast<int>(raw) : 0;
}

void AddFixture(const b2Fixture& fixture, const b2Transform& xf, int body, FluidColliderSet& colliders)
{
    FluidSurface surface;
    surface.id = ColliderId(fixture);
    const Collider* collider = surface.id > 0 ? ColliderRegistry::Find(surface.id) : nullptr;
    surface.sensor = fixture.IsSensor() || (collider && collider->m_fluidPassThrough);
    surface.soft = collider && collider->m_fluidSoftPush;
    surface.friction = fixture.GetFriction();
    const b2Shape* shape = fixture.GetShape();
    switch (shape->GetType())
    {
    case b2Shape::e_circle: {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        colliders.AddCircle(body, surface, ToGlm(b2Mul(xf, circle->m_p)), circle->m_radius);
        break;
    }
    case b2Shape::e_polygon: {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        glm::vec2 vertices[FluidCollider::MAX_VERTICES];
        const int count =
            polygon->m_count < FluidCollider::MAX_VERTICES ? polygon->m_count : FluidCollider::MAX_VERTICES;
        for (int i = 0; i < count; ++i)
        {
            vertices[i] = ToGlm(b2Mul(xf, polygon->m_vertices[i]));
        }
        if (count >= 3)
        {
            colliders.AddPolygon(body, surface, vertices, count, polygon->m_radius);
        }
        break;
    }
    case b2Shape::e_edge: {
        const auto* edge = static_cast<const b2EdgeShape*>(shape);
        colliders.AddSegment(body, surface, ToGlm(b2Mul(xf, edge->m_vertex1)), ToGlm(b2Mul(xf, edge->m_vertex2)),
                             edge->m_radius);
        break;
    }
    case b2Shape::e_chain: {
        const auto* chain = static_cast<const b2ChainShape*>(shape);
        for (int i = 0; i + 1 < chain->m_count; ++i)
        {
            colliders.AddSegment(body, surface, ToGlm(b2Mul(xf, chain->m_vertices[i])),
                                 ToGlm(b2Mul(xf, chain->m_vertices[i + 1])), chain->m_radius);
        }
        break;
    }
    default:
        break;
    }
}

bool HasSoftFixture(const b2Body& body)
{
    for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext())
    {
        const int id = ColliderId(*f);
        const Collider* collider = id > 0 ? ColliderRegistry::Find(id) : nullptr;
        if (!f->IsSensor() && collider && collider->m_fluidSoftPush && !collider->m_fluidPassThrough)
        {
            return true;
        }
    }
    return false;
}

float WrappedAngle(float angle)
{
    return std::remainder(angle, 2.0f * std::numbers::pi_v<float>);
}

} // namespace

void Box2DFluidCoupling::Gather(const b2World& world, float dt, FluidColliderSet& colliders)
{
    colliders.Clear();
    m_posesScratch.clear();
    const b2Vec2 gravity = world.GetGravity();
    for (const b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext())
    {
        if (!b->IsEnabled() || b->GetFixtureList() == nullptr)
        {
            continue;
        }
        FluidBody body;
        body.handle = const_cast<b2Body*>(b);
        body.centre = ToGlm(b->GetWorldCenter());
        if (b->GetType() != b2_staticBody)
        {
            body.velocity = ToGlm(b->GetLinearVelocity());
            body.angularVelocity = b->GetAngularVelocity();
        }
        b2Transform xf = b->GetTransform();
        if (b->GetType() != b2_dynamicBody && HasSoftFixture(*b))
        {
            m_posesScratch.emplace(b, xf);
            const auto before = m_poses.find(b);
            // Code moves such bodies by placing them, and Box2D knows no velocity for that. The fluid sees the body
            // sweep over the step from where it stood at the last one to where it stands now.
            if (before != m_poses.end() && dt > 0.0f && body.velocity == glm::vec2(0.0f) &&
                body.angularVelocity == 0.0f)
            {
                const b2Transform& was = before->second;
                const glm::vec2 start = ToGlm(b2Mul(was, b->GetLocalCenter()));
                const glm::vec2 velocity = (body.centre - start) / dt;
                if (glm::dot(velocity, velocity) <= MAX_MOVED_SPEED * MAX_MOVED_SPEED)
                {
                    body.centre = start;
                    body.velocity = velocity;
                    body.angularVelocity = WrappedAngle(xf.q.GetAngle() - was.q.GetAngle()) / dt;
                    xf = was;
                }
            }
        }
        if (b->GetType() == b2_dynamicBody && b->GetMass() > 0.0f)
        {
            if (b->IsAwake())
            {
                body.velocity += dt * b->GetGravityScale() * ToGlm(gravity);
            }
            body.invMass = 1.0f / b->GetMass();
            // GetInertia is about the body origin; the solve needs it about the centre of mass.
            const b2Vec2 local = b->GetLocalCenter();
            const float centreInertia = b->GetInertia() - b->GetMass() * b2Dot(local, local);
            body.invInertia = centreInertia > 1e-12f ? 1.0f / centreInertia : 0.0f;
        }
        body.startVelocity = body.velocity;
        body.startAngularVelocity = body.angularVelocity;
        const int index = colliders.AddBody(body);
        for (const b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext())
        {
            AddFixture(*f, xf, index, colliders);
        }
    }
    // Bodies that left the world are forgotten.
    m_poses.swap(m_posesScratch);
}

void Box2DFluidCoupling::Apply(const FluidColliderSet& colliders)
{
    for (const FluidBody& body : colliders.Bodies())
    {
        if (body.invMass <= 0.0f ||
            (body.velocity == body.startVelocity && body.angularVelocity == body.startAngularVelocity))
        {
            continue;
        }
        auto* b = static_cast<b2Body*>(body.handle);
        // A sleeping body the fluid pushes must wake to move.
        b->SetAwake(true);
        // Add the change rather than overwrite, so that anything else that set the velocity keeps its effect.
        const glm::vec2 change = body.velocity - body.startVelocity;
        b->SetLinearVelocity(b->GetLinearVelocity() + b2Vec2(change.x, change.y));
        b->SetAngularVelocity(b->GetAngularVelocity() + body.angularVelocity - body.startAngularVelocity);
    }
}

} // namespace platform
