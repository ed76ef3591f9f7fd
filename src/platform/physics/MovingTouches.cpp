/*
 * Finds solid touches between colliders moved without simulation and static ones that stayed put.
 * Find compares each body's pose with the one stored on its collider to list the movers, carries
 * over touching pairs without a mover, and tests each mover against the fixtures around it. A new
 * touch is reported only if it was absent from the last step's pairs and did not already hold at
 * the mover's earlier pose. The sorted pair list is the memory between steps, and Forget removes a
 * departing collider from it.
 */
#include "MovingTouches.h"

#include "Collider.h"
#include "ColliderRegistry.h"
#include "FixtureMath.h"

#include "platform/data/ProjectSettings.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform
{
namespace
{
// The fixture's user data holds the collider's id as a number, not a pointer.
int IdOf(b2Fixture* fixture)
{
    return static_cast<int>(fixture->GetUserData().pointer);
}

// Compares exactly, without a tolerance, so even the smallest change makes a collider a mover.
bool SamePose(const b2Transform& a, const b2Transform& b)
{
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

// One character's parts touch each other all the time; that is no event.
bool SameHierarchy(const Node& a, const Node& b)
{
    // Looks up the parents from both sides, so a node matches itself, its ancestors and its
    // descendants. Siblings under one parent do not match.
    for (const Node* n = &a; n; n = n->Parent())
        if (n == &b)
            return true;
    for (const Node* n = &b; n; n = n->Parent())
        if (n == &a)
            return true;
    return false;
}

// Box2D's own narrow phase for the shapes the engine builds (polygons and circles), with the bodies at `xfA` and
// `xfB`: points and a normal from a to b where the outlines touch, within the polygon skin, as a Box2D contact would
// begin.
bool Collide(const b2Fixture& a, const b2Transform& xfA, const b2Fixture& b, const b2Transform& xfB,
             b2WorldManifold& world, int& points)
{
    const b2Shape* sa = a.GetShape();
    const b2Shape* sb = b.GetShape();
    const b2Shape::Type ta = sa->GetType();
    const b2Shape::Type tb = sb->GetType();
    b2Manifold manifold;
    bool flipped = false;
    if (ta == b2Shape::e_circle && tb == b2Shape::e_circle)
        b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(sa), xfA, static_cast<const b2CircleShape*>(sb),
                         xfB);
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle)
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(sa), xfA,
                                  static_cast<const b2CircleShape*>(sb), xfB);
    else if (ta == b2Shape::e_circle && tb == b2Shape::e_polygon)
    {
        // Box2D takes the polygon first, so the sides are swapped here and `flipped` records it.
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(sb), xfB,
                                  static_cast<const b2CircleShape*>(sa), xfA);
        flipped = true;
    }
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon)
        b2CollidePolygons(&manifold, static_cast<const b2PolygonShape*>(sa), xfA,
                          static_cast<const b2PolygonShape*>(sb), xfB);
    else
        return false;
    if (manifold.pointCount == 0)
        return false;
    if (flipped)
    {
        // Transforms and radii must follow the order the manifold was made in. The normal then
        // runs from b to a and is turned round to keep the promised direction.
        world.Initialize(&manifold, xfB, sb->m_radius, xfA, sa->m_radius);
        world.normal = -world.normal;
    }
    else
    {
        world.Initialize(&manifold, xfA, sa->m_radius, xfB, sb->m_radius);
    }
    points = manifold.pointCount;
    return true;
}
} // namespace

// Each fixture of the collider adds its own hits, so m_found may hold a fixture twice, or the
// collider's own. Candidate and the key check in Find sort that out. The next call overwrites the
// list.
void MovingTouches::Around(b2World& world, const Collider& collider)
{
    m_found.clear();
    for (b2Fixture* fixture : collider.m_fixtures)
        FixtureMath::FixturesIn(world, fixture->GetAABB(0), m_found);
}

Collider* MovingTouches::Candidate(const Collider& self, b2Fixture* other) const
{
    if (other->IsSensor() || other->GetBody()->GetType() != b2_staticBody)
        return nullptr;
    const int otherId = IdOf(other);
    if (otherId == self.Id())
        return nullptr;
    // Looked up by id, so a fixture whose collider is not registered yields no candidate.
    Collider* target = ColliderRegistry::Find(otherId);
    if (!target || SameHierarchy(self.GetNode(), target->GetNode()) ||
        !ProjectSettings::Get().LayersCollide(self.Layer(), target->Layer()))
        return nullptr;
    return target;
}

// Stops at the first pair of fixtures that touch, so one record stands for the whole collider
// pair. `record` is filled only when the result is true.
bool MovingTouches::Touch(const Collider& mover, const Collider& other, const b2Vec2& velocity, ContactRecord& record)
{
    for (b2Fixture* a : mover.m_fixtures)
    {
        for (b2Fixture* b : other.m_fixtures)
        {
            b2WorldManifold world;
            int points = 0;
            if (!Collide(*a, a->GetBody()->GetTransform(), *b, b->GetBody()->GetTransform(), world, points))
                continue;
            // Records put the lower id first. For mover 7 against collider 3, idA is 3, the normal
            // is negated so that it runs from 3 to 7, and the velocity goes into velocityB.
            const bool moverFirst = mover.Id() < other.Id();
            record.idA = moverFirst ? mover.Id() : other.Id();
            record.idB = moverFirst ? other.Id() : mover.Id();
            record.pointCount = points;
            for (int i = 0; i < points; ++i)
            {
                record.points[i] = world.points[i];
                record.separations[i] = world.separations[i];
            }
            record.normal = moverFirst ? world.normal : -world.normal;
            record.velocityA = moverFirst ? velocity : b2Vec2(0.0f, 0.0f);
            record.velocityB = moverFirst ? b2Vec2(0.0f, 0.0f) : velocity;
            return true;
        }
    }
    return false;
}

// Only the mover is put back; the other is tested where it stands now, which is right because Find
// passes only colliders that did not move.
bool MovingTouches::TouchedFrom(const Collider& mover, const b2Transform& before, const Collider& other)
{
    for (b2Fixture* a : mover.m_fixtures)
    {
        for (b2Fixture* b : other.m_fixtures)
        {
            b2WorldManifold world;
            int points = 0;
            if (Collide(*a, before, *b, b->GetBody()->GetTransform(), world, points))
                return true;
        }
    }
    return false;
}

void MovingTouches::Find(b2World& world, const std::vector<Collider*>& colliders, float dt,
                         std::vector<ContactRecord>& began)
{
    // 1. What moved in this step without being simulated: kinematic bodies, and static colliders moved by code.
    // What is new has not moved.
    m_movers.clear();
    m_moverIds.clear();
    for (Collider* c : colliders)
    {
        if (c->m_isTrigger || c->m_fixtures.empty())
            continue;
        // The first fixture's body stands for the whole collider.
        const b2Body* body = c->m_fixtures.front()->GetBody();
        if (body->GetType() == b2_dynamicBody)
            continue;
        const b2Transform& pose = body->GetTransform();
        // The first sighting only stores the pose: with nothing to compare against, the collider
        // cannot be a mover until a later step.
        const bool known = std::exchange(c->m_touchPoseKnown, true);
        if (known && SamePose(pose, c->m_touchPose))
            continue;
        // Copied before the stored pose is overwritten, since TouchedFrom and the velocity both
        // need the old one.
        const b2Transform before = c->m_touchPose;
        c->m_touchPose = pose;
        if (!known)
            continue;
        // Distance over time: 0.5 units in a step of 0.02 gives 25. A zero step gives zero
        // velocity instead of a division by zero.
        const b2Vec2 velocity = dt > 0.0f ? (1.0f / dt) * (pose.p - before.p) : b2Vec2(0.0f, 0.0f);
        m_movers.push_back({c, before, velocity});
        // The binary search below needs these in ascending order, so `colliders` must come sorted
        // by id.
        m_moverIds.push_back(c->Id());
    }

    // 2. Pairs that touched and of which neither side moved still touch.
    std::vector<std::pair<int, int>>& now = m_scratch;
    now.clear();
    auto moved = [this](int id) { return std::binary_search(m_moverIds.begin(), m_moverIds.end(), id); };
    // A pair with a mover is left out here and has to be found again in step 3; that is how a
    // parted pair is forgotten.
    for (const auto& pair : m_touching)
        if (!moved(pair.first) && !moved(pair.second))
            now.push_back(pair);

    // 3. Each mover against the static colliders around it that stayed put.
    for (const Mover& mover : m_movers)
    {
        Collider& self = *mover.collider;
        Around(world, self);
        // Marks where this mover's pairs start. Searching from here is enough: carried pairs hold
        // no mover, and pairs from step 3 hold exactly one, so no earlier entry can match.
        const auto mine = static_cast<std::ptrdiff_t>(now.size());
        for (b2Fixture* other : m_found)
        {
            Collider* target = Candidate(self, other);
            if (!target || moved(target->Id()))
                continue;
            const std::pair<int, int> key(std::min(self.Id(), target->Id()), std::max(self.Id(), target->Id()));
            // Found again through another fixture of either side.
            if (std::find(now.begin() + mine, now.end(), key) != now.end())
                continue;
            ContactRecord record;
            if (!Touch(self, *target, mover.velocity, record))
                continue;
            // Stored even when no event follows, so a pair that was placed touching is not
            // reported in a later step.
            now.push_back(key);
            // A touch that held where the mover stood before began then, or was there when the two were placed.
            if (!std::binary_search(m_touching.begin(), m_touching.end(), key) &&
                !TouchedFrom(self, mover.before, *target))
                began.push_back(record);
        }
    }
    // The next step searches m_touching by bisection, so it must be sorted before the swap. The
    // old list becomes the scratch buffer and keeps its memory.
    std::sort(now.begin(), now.end());
    m_touching.swap(now);
}

// Erasing keeps the remaining pairs in order, as the search in Find requires. If the collider
// comes back, its touches are not taken for old ones.
void MovingTouches::Forget(int colliderId)
{
    std::erase_if(m_touching, [colliderId](const std::pair<int, int>& p) {
        return p.first == colliderId || p.second == colliderId;
    });
}
} // namespace platform
