#include "Physics.h"

#include "Collider.h"
#include "ColliderRegistry.h"
#include "FixtureMath.h"
#include "PhysicsWorld.h"
#include "Rigidbody.h"

#include "platform/data/ProjectSettings.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <box2d/box2d.h>

#include <cmath>

namespace platform
{
namespace
{
constexpr float PARALLEL_EPSILON = 1e-9f;
// A ray is clipped to a fixture's box grown by a fixed margin plus a share of its size: clearly outside the
// fixture for Box2D, short enough to keep the ray's precision.
constexpr float RAY_BOX_MARGIN = 0.1f, RAY_BOX_MARGIN_SHARE = 0.01f;

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

PhysicsWorld* SyncedWorld()
{
    PhysicsWorld* world = PhysicsWorld::TryGet();
    if (world)
        world->SyncTransforms();
    return world;
}

bool Accepts(const Collider& c, int layerMask)
{
    return LayerMask{layerMask}.Contains(c.Layer()) && (Physics::queriesHitTriggers || !c.m_isTrigger);
}

// The part [tMin, tMax] of the line o + t·d inside the box; false when it misses.
bool ClipToBox(const b2Vec2& o, const b2Vec2& d, const b2AABB& box, float& tMin, float& tMax)
{
    const float origin[2] = {o.x, o.y};
    const float dir[2] = {d.x, d.y};
    const float lo[2] = {box.lowerBound.x, box.lowerBound.y};
    const float hi[2] = {box.upperBound.x, box.upperBound.y};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (std::abs(dir[axis]) < PARALLEL_EPSILON)
        {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis])
                return false;
            continue;
        }
        float t0 = (lo[axis] - origin[axis]) / dir[axis];
        float t1 = (hi[axis] - origin[axis]) / dir[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax)
            return false;
    }
    return true;
}

// The first entry of the ray o + t·d (d unit length, t in [0, maxT]) into the collider, whose origin lies outside it.
bool RayEntersCollider(const Collider& c, const Vector3& o, const Vector3& d, float maxT, float& tHit, Vector3& normal)
{
    float zMin = 0.0f, zMax = 0.0f;
    c.DepthRange(zMin, zMax);
    float t0 = 0.0f;
    float t1 = maxT;
    bool capFacing = false;
    if (std::abs(d.z) < PARALLEL_EPSILON)
    {
        if (o.z < zMin || o.z > zMax)
            return false;
    }
    else
    {
        float enter = (zMin - o.z) / d.z;
        float leave = (zMax - o.z) / d.z;
        if (enter > leave)
            std::swap(enter, leave);
        if (enter > 0.0f)
        {
            t0 = enter;
            capFacing = true;
        }
        t1 = std::min(t1, leave);
        if (t0 > t1)
            return false;
    }
    const b2Vec2 o2(o.x, o.y);
    const b2Vec2 d2(d.x, d.y);
    const b2Vec2 start = o2 + t0 * d2;
    // Arriving at the collider's depth over its outline: the ray enters through the front or back face.
    if (capFacing && FixtureMath::Contains(c, start))
    {
        tHit = t0;
        normal = Vector3(0.0f, 0.0f, d.z > 0.0f ? -1.0f : 1.0f);
        return true;
    }
    if (d2.LengthSquared() < PARALLEL_EPSILON)
        return false;
    bool found = false;
    for (const b2Fixture* fixture : c.Fixtures())
    {
        const b2Shape* shape = fixture->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child)
        {
            // The ray is cut to a short piece around the fixture, starting clearly outside it, so that unlimited
            // rays keep full precision and Box2D sees an outside start.
            b2AABB box;
            shape->ComputeAABB(&box, fixture->GetBody()->GetTransform(), child);
            const b2Vec2 extent = box.GetExtents();
            const float margin = RAY_BOX_MARGIN + RAY_BOX_MARGIN_SHARE * std::max(extent.x, extent.y);
            box.lowerBound -= b2Vec2(margin, margin);
            box.upperBound += b2Vec2(margin, margin);
            float a = t0;
            float b = t1;
            if (!ClipToBox(o2, d2, box, a, b))
                continue;
            b2RayCastInput input;
            input.p1 = o2 + a * d2;
            input.p2 = o2 + b * d2;
            input.maxFraction = 1.0f;
            b2RayCastOutput output;
            if (b <= a || !fixture->RayCast(&output, input, child))
                continue;
            const float t = a + output.fraction * (b - a);
            if (!found || t < tHit)
            {
                found = true;
                tHit = t;
                normal = Vector3(output.normal.x, output.normal.y, 0.0f);
            }
        }
    }
    return found;
}

// Distance from the point to the collider's outline in the plane; zero inside.
float PlanarDistance(const Collider& c, const b2Vec2& point)
{
    b2CircleShape dot;
    dot.m_radius = 0.0f;
    dot.m_p.SetZero();
    b2Transform at(point, b2Rot(0.0f));
    float best = std::numeric_limits<float>::max();
    for (const b2Fixture* fixture : c.Fixtures())
        for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
            best = std::min(best, FixtureMath::Separation(*fixture, child, dot, at));
    return std::max(0.0f, best);
}

// The colliders, by id, that the ray may meet within maxT: those whose outlines the ray's trace in the plane crosses,
// and, for a ray leaving the plane, those under its origin.
void Candidates(b2World& world, const Vector3& o, const Vector3& d, float maxT, std::vector<int>& ids)
{
    ids.clear();
    const b2Vec2 o2(o.x, o.y);
    const b2Vec2 d2(d.x, d.y);
    if (std::abs(d.z) >= PARALLEL_EPSILON || d2.LengthSquared() < PARALLEL_EPSILON)
    {
        struct Under final : b2QueryCallback
        {
            std::vector<int>* ids = nullptr;
            bool ReportFixture(b2Fixture* fixture) override
            {
                ids->push_back(static_cast<int>(fixture->GetUserData().pointer));
                return true;
            }
        } under;
        under.ids = &ids;
        b2AABB spot;
        spot.lowerBound = o2 - b2Vec2(b2_linearSlop, b2_linearSlop);
        spot.upperBound = o2 + b2Vec2(b2_linearSlop, b2_linearSlop);
        world.QueryAABB(&under, spot);
    }
    if (d2.LengthSquared() < PARALLEL_EPSILON)
        return;
    // An unlimited ray is traced to where it leaves everything there is.
    float length = maxT;
    if (!std::isfinite(length))
    {
        bool any = false;
        b2AABB all;
        for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        {
            for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            {
                for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child)
                {
                    const b2AABB& box = fixture->GetAABB(child);
                    if (any)
                        all.Combine(box);
                    else
                        all = box;
                    any = true;
                }
            }
        }
        float enter = 0.0f;
        float leave = std::numeric_limits<float>::max();
        if (!any || !ClipToBox(o2, d2, all, enter, leave))
            return;
        length = leave + 1.0f;
    }
    const float planar = std::sqrt(d2.LengthSquared());
    if (length * planar <= 0.0f)
        return;
    struct Trace final : b2RayCastCallback
    {
        std::vector<int>* ids = nullptr;
        float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) override
        {
            ids->push_back(static_cast<int>(fixture->GetUserData().pointer));
            return 1.0f; // every crossing, not only the nearest
        }
    } trace;
    trace.ids = &ids;
    world.RayCast(&trace, o2, o2 + length * d2);
}

Matrix4 PlacedMatrix(const Collider& c, const Vector3& position, const Quaternion& rotation)
{
    return math::TRS(position, rotation, c.GetNode().LossyScale());
}

// Every collider on the mask that the ray enters within maxDistance, in id order (creation order); false for a
// ray that can hit nothing.
bool CollectHits(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 std::vector<RaycastHit>& hits)
{
    hits.clear();
    const float length = glm::length(direction);
    // Rays built from a zero or broken direction (normalising a zero vector) hit nothing.
    if (!(length > 0.0f) || !std::isfinite(length) || !IsFinite(origin) || !(maxDistance >= 0.0f))
        return false;
    PhysicsWorld* world = SyncedWorld();
    if (!world)
        return false;
    const Vector3 d = direction / length;
    const b2Vec2 o2(origin.x, origin.y);
    static thread_local std::vector<int> ids;
    Candidates(*world->World(), origin, d, maxDistance, ids);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (int id : ids)
    {
        Collider* c = ColliderRegistry::Find(id);
        if (!c || c->Fixtures().empty() || !Accepts(*c, layerMask))
            continue;
        float zMin = 0.0f, zMax = 0.0f;
        c->DepthRange(zMin, zMax);
        if (origin.z >= zMin && origin.z <= zMax && FixtureMath::Contains(*c, o2))
            continue;
        float t = 0.0f;
        Vector3 normal{};
        if (!RayEntersCollider(*c, origin, d, maxDistance, t, normal))
            continue;
        RaycastHit hit;
        hit.collider = c;
        hit.node = &c->GetNode();
        hit.rigidbody = c->AttachedRigidbody();
        hit.distance = t;
        hit.point = origin + d * t;
        hit.normal = normal;
        hits.push_back(hit);
    }
    return true;
}
} // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask)
{
    hit = RaycastHit{};
    static thread_local std::vector<RaycastHit> hits;
    CollectHits(origin, direction, maxDistance, layerMask, hits);
    // Hits come in id order, so a strict comparison leaves ties to the older collider.
    const RaycastHit* best = nullptr;
    for (const RaycastHit& h : hits)
        if (!best || h.distance < best->distance)
            best = &h;
    if (!best)
        return false;
    hit = *best;
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask)
{
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask)
{
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask)
{
    std::vector<RaycastHit> hits;
    CollectHits(ray.origin, ray.direction, maxDistance, layerMask, hits);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask)
{
    std::vector<Collider*> out;
    PhysicsWorld* world = SyncedWorld();
    if (!world || !(radius >= 0.0f) || !std::isfinite(radius) || !IsFinite(center))
        return out;
    struct Query final : b2QueryCallback
    {
        std::vector<int> ids;
        bool ReportFixture(b2Fixture* fixture) override
        {
            ids.push_back(static_cast<int>(fixture->GetUserData().pointer));
            return true;
        }
    } query;
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    world->World()->QueryAABB(&query, box);
    std::sort(query.ids.begin(), query.ids.end());
    query.ids.erase(std::unique(query.ids.begin(), query.ids.end()), query.ids.end());
    const b2Vec2 c2(center.x, center.y);
    for (int id : query.ids)
    {
        Collider* c = ColliderRegistry::Find(id);
        if (!c || !Accepts(*c, layerMask))
            continue;
        float zMin = 0.0f, zMax = 0.0f;
        c->DepthRange(zMin, zMax);
        const float dz = std::max({0.0f, zMin - center.z, center.z - zMax});
        const float d2 = PlanarDistance(*c, c2);
        if (d2 * d2 + dz * dz <= radius * radius)
            out.push_back(c);
    }
    return out;
}

bool Physics::ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                 const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                 Vector3& direction, float& distance)
{
    std::vector<ConvexPiece> piecesA, piecesB;
    float aMin = 0.0f, aMax = 0.0f, bMin = 0.0f, bMax = 0.0f;
    a.BuildOutline(PlacedMatrix(a, positionA, rotationA), piecesA, aMin, aMax);
    b.BuildOutline(PlacedMatrix(b, positionB, rotationB), piecesB, bMin, bMax);
    // Depths that meet count as overlapping, so that flat outlines at one depth still collide; the way out is
    // always in the plane, where bodies move.
    if (aMax < bMin || bMax < aMin)
        return false;
    bool found = false;
    for (const ConvexPiece& pa : piecesA)
    {
        for (const ConvexPiece& pb : piecesB)
        {
            Vector2 dir{};
            float depth = 0.0f;
            if (pa.Penetration(pb, dir, depth) && (!found || depth > distance))
            {
                found = true;
                direction = Vector3(dir, 0.0f);
                distance = depth;
            }
        }
    }
    return found;
}

Vector3 Physics::Gravity()
{
    if (PhysicsWorld* world = PhysicsWorld::TryGet())
        return world->Gravity();
    return Vector3(ProjectSettings::Get().gravity, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity)
{
    PhysicsWorld::Get().SetGravity(gravity);
}
} // namespace platform
