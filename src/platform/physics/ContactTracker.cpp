#include "ContactTracker.h"

#include "Collider.h"
#include "ColliderRegistry.h"
#include "Collision.h"
#include "FixtureMath.h"
#include "HingeJoint.h"
#include "Rigidbody.h"

#include "platform/data/ProjectSettings.h"
#include "platform/scene/Engine.h"

#include <algorithm>

namespace platform
{
namespace
{
int IdOf(b2Fixture* fixture)
{
    return static_cast<int>(fixture->GetUserData().pointer);
}

Vector3 ToVector3(const b2Vec2& v)
{
    return Vector3(v.x, v.y, 0.0f);
}

// The components a contact of `collider` is told about: those on its node, then those on its body's node when the
// body sits on an ancestor. Weak, because a callback may destroy any of them.
void Receivers(const Collider& collider, std::vector<Weak<Component>>& out)
{
    out.clear();
    auto add = [&out](const Node& node) {
        if (!node.ActiveInHierarchy())
            return;
        for (size_t i = 0; i < node.ComponentCount(); ++i)
            out.emplace_back(node.ComponentAt(i));
    };
    add(collider.GetNode());
    if (Rigidbody* body = collider.AttachedRigidbody(); body && &body->GetNode() != &collider.GetNode())
        add(body->GetNode());
}

// The project's collision matrix, by the layers of the colliders' nodes (Box2D's filter bits hold only 16).
bool LayersCollide(int idA, int idB)
{
    const Collider* a = ColliderRegistry::Find(idA);
    const Collider* b = ColliderRegistry::Find(idB);
    return a && b && ProjectSettings::Get().LayersCollide(a->Layer(), b->Layer());
}

bool Receives(const Component* c)
{
    return c && c->IsActiveAndEnabled() && !c->IsMarkedForDestroy();
}
} // namespace

uint64_t ContactTracker::Key(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

bool ContactTracker::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    // Trigger overlaps are found after the step instead, for every kind of body.
    if (fixtureA->IsSensor() || fixtureB->IsSensor())
        return false;
    return LayersCollide(IdOf(fixtureA), IdOf(fixtureB));
}

void ContactTracker::BeginContact(b2Contact* contact)
{
    const int idA = IdOf(contact->GetFixtureA());
    const int idB = IdOf(contact->GetFixtureB());
    if (idA == idB)
        return;
    PairState& pair = m_pairs[Key(idA, idB)];
    if (++pair.touching != 1 || pair.known || pair.pending)
        return;
    pair.pending = true;
    // Recorded now, inside the step, so that the velocities are those the bodies had before the contact acted.
    ContactRecord pending;
    const bool swap = idA > idB;
    b2Fixture* fa = swap ? contact->GetFixtureB() : contact->GetFixtureA();
    b2Fixture* fb = swap ? contact->GetFixtureA() : contact->GetFixtureB();
    pending.idA = std::min(idA, idB);
    pending.idB = std::max(idA, idB);
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    pending.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < pending.pointCount; ++i)
    {
        pending.points[i] = manifold.points[i];
        pending.separations[i] = manifold.separations[i];
    }
    pending.normal = swap ? -manifold.normal : manifold.normal;
    pending.velocityA = fa->GetBody()->GetLinearVelocity();
    pending.velocityB = fb->GetBody()->GetLinearVelocity();
    m_pending.push_back(pending);
}

void ContactTracker::EndContact(b2Contact* contact)
{
    const int idA = IdOf(contact->GetFixtureA());
    const int idB = IdOf(contact->GetFixtureB());
    if (idA == idB)
        return;
    auto it = m_pairs.find(Key(idA, idB));
    if (it != m_pairs.end() && it->second.touching > 0)
        --it->second.touching;
}

void ContactTracker::SayGoodbye(b2Joint* joint)
{
    // Box2D removes a hinge with either of its bodies; the hinge is made again when both are back.
    if (auto* hinge = reinterpret_cast<HingeJoint*>(joint->GetUserData().pointer))
    {
        hinge->m_joint = nullptr;
        hinge->m_bodyA = hinge->m_bodyB = nullptr;
    }
}

void ContactTracker::Forget(int colliderId)
{
    auto involves = [colliderId](uint64_t key) {
        return static_cast<int>(key >> 32) == colliderId || static_cast<int>(key & 0xFFFFFFFFu) == colliderId;
    };
    for (auto it = m_pairs.begin(); it != m_pairs.end();)
        it = involves(it->first) ? m_pairs.erase(it) : std::next(it);
    std::erase_if(m_pending,
                  [colliderId](const ContactRecord& p) { return p.idA == colliderId || p.idB == colliderId; });
    auto inPair = [colliderId](const std::pair<int, int>& p) {
        return p.first == colliderId || p.second == colliderId;
    };
    std::erase_if(m_triggerPairs, inPair);
    std::erase_if(m_pendingTriggers, inPair);
    m_moving.Forget(colliderId);
}

void ContactTracker::FindMovingTouches(b2World& world, const std::vector<Collider*>& colliders, float dt)
{
    m_moving.Find(world, colliders, dt, m_pending);
}

void ContactTracker::FindTriggerOverlaps(b2World& world, const std::vector<Collider*>& colliders)
{
    std::vector<std::pair<int, int>>& now = m_triggerScratch;
    now.clear();
    for (Collider* trigger : colliders)
    {
        if (!trigger->m_isTrigger)
            continue;
        for (b2Fixture* fixture : trigger->Fixtures())
        {
            for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            {
                m_queryScratch.clear();
                FixtureMath::FixturesIn(world, fixture->GetAABB(child), m_queryScratch);
                for (b2Fixture* other : m_queryScratch)
                {
                    const int otherId = IdOf(other);
                    if (otherId == trigger->Id() || other->GetBody() == fixture->GetBody())
                        continue;
                    // Something must move to enter: a body, or a static collider moved by code (a sliding bar, a
                    // walking character). Level geometry that overlaps a zone where both were placed is not an event.
                    if (fixture->GetBody()->GetType() == b2_staticBody &&
                        other->GetBody()->GetType() == b2_staticBody && !trigger->m_movedByCode &&
                        !ColliderRegistry::Find(otherId)->m_movedByCode)
                        continue;
                    if (!LayersCollide(trigger->Id(), otherId))
                        continue;
                    for (int otherChild = 0; otherChild < other->GetShape()->GetChildCount(); ++otherChild)
                    {
                        if (FixtureMath::Separation(*fixture, child, *other, otherChild) <= 0.0f)
                        {
                            now.emplace_back(std::min(trigger->Id(), otherId), std::max(trigger->Id(), otherId));
                            break;
                        }
                    }
                }
            }
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    for (const auto& pair : now)
        if (!std::binary_search(m_triggerPairs.begin(), m_triggerPairs.end(), pair))
            m_pendingTriggers.push_back(pair);
    m_triggerPairs.swap(now);
}

void ContactTracker::Dispatch()
{
    // What touches now is known, whether or not it began in this step; what parted is forgotten after a few steps
    // apart, so that touching again begins anew.
    for (auto it = m_pairs.begin(); it != m_pairs.end();)
    {
        PairState& pair = it->second;
        pair.pending = false;
        if (pair.touching > 0)
        {
            pair.known = true;
            pair.stepsApart = 0;
        }
        else if (!pair.known || ++pair.stepsApart > REGRASP_STEPS)
        {
            it = m_pairs.erase(it);
            continue;
        }
        ++it;
    }

    std::vector<ContactRecord> collisions;
    collisions.swap(m_pending);
    std::sort(collisions.begin(), collisions.end(),
              [](const ContactRecord& a, const ContactRecord& b) { return Key(a.idA, a.idB) < Key(b.idA, b.idB); });
    std::vector<std::pair<int, int>> triggers;
    triggers.swap(m_pendingTriggers);

    // Callbacks may destroy, disable or move anything; every object is looked up again before it is used.
    Engine::BusyScope busy;
    for (const ContactRecord& pending : collisions)
    {
        DeliverCollision(pending, true);
        DeliverCollision(pending, false);
    }
    for (const auto& [first, second] : triggers)
    {
        Collider* a = ColliderRegistry::Find(first);
        Collider* b = ColliderRegistry::Find(second);
        if (!a || !b)
            continue;
        if (a->m_isTrigger)
        {
            DeliverTrigger(first, second);
            DeliverTrigger(second, first);
        }
        else
        {
            DeliverTrigger(second, first);
            DeliverTrigger(first, second);
        }
    }
}

void ContactTracker::DeliverCollision(const ContactRecord& pending, bool sideA)
{
    Collider* self = ColliderRegistry::Find(sideA ? pending.idA : pending.idB);
    Collider* other = ColliderRegistry::Find(sideA ? pending.idB : pending.idA);
    // Both sides hear of a contact that happened in the step, even when the first one told switched a collider off
    // in response (an explosion); only a collider that is gone is not reported.
    if (!self || !other)
        return;
    Collision collision;
    collision.collider = other;
    collision.node = &other->GetNode();
    collision.rigidbody = other->AttachedRigidbody();
    // The stored normal points from A to B; each side is told the direction from the other towards itself.
    const b2Vec2 normal = sideA ? -pending.normal : pending.normal;
    for (int i = 0; i < pending.pointCount; ++i)
    {
        ContactPoint point;
        point.point = ToVector3(pending.points[i]);
        point.point.z = self->GetNode().Position().z;
        point.normal = ToVector3(normal);
        point.separation = pending.separations[i];
        point.thisCollider = self;
        point.otherCollider = other;
        collision.contacts.push_back(point);
    }
    const b2Vec2 mine = sideA ? pending.velocityA : pending.velocityB;
    const b2Vec2 theirs = sideA ? pending.velocityB : pending.velocityA;
    collision.relativeVelocity = ToVector3(theirs - mine);

    // The list's storage is kept between deliveries (a pile of new rocks begins hundreds of touches in one step);
    // taken out while in use, so that a delivery made from inside a callback gets its own.
    std::vector<Weak<Component>> receivers;
    receivers.swap(m_receiverScratch);
    Receivers(*self, receivers);
    for (const Weak<Component>& weak : receivers)
    {
        // A receiver may have destroyed the other collider; the rest are not told about a collider that is gone.
        if (!ColliderRegistry::Find(sideA ? pending.idB : pending.idA))
            break;
        if (Component* c = weak.Get(); Receives(c))
            Lifecycle::CollisionEnter(*c, collision);
    }
    receivers.clear();
    m_receiverScratch.swap(receivers);
}

void ContactTracker::DeliverTrigger(int receiverId, int otherId)
{
    Collider* self = ColliderRegistry::Find(receiverId);
    Collider* other = ColliderRegistry::Find(otherId);
    if (!self || !other)
        return;
    std::vector<Weak<Component>> receivers;
    Receivers(*self, receivers);
    for (const Weak<Component>& weak : receivers)
    {
        Collider* still = ColliderRegistry::Find(otherId);
        if (!still)
            return;
        if (Component* c = weak.Get(); Receives(c))
            Lifecycle::TriggerEnter(*c, *still);
    }
}
} // namespace platform
