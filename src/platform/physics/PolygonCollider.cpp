#include "PolygonCollider.h"

#include "PolygonMath.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

#include <algorithm>

#include <cmath>

namespace platform
{
namespace
{
// Points closer than this (world units) are one point: an outline drawn by hand may repeat a corner.
constexpr float WELD_DISTANCE = 1e-6f;
// An outline enclosing less than this (square world units) encloses nothing.
constexpr float MIN_AREA = 1e-9f;
// A world matrix whose z axis leans less than this share has an outline lying flat in the x-y plane.
constexpr float PLANAR_TOLERANCE = 1e-6f;

// Registers "m_points" so that, once the whole file is read (m_isMesh may come later), the outline is checked and
// a bad one fails the load with the node and field named.
struct PolygonPointsField
{
};

template <class T> void AddSpec(RegisteredType& type, const PolygonPointsField&)
{
    type.fields.push_back({"m_points", [](void* self, const Json& value, LoadContext& ctx) {
                               auto& polygon = *static_cast<T*>(self);
                               if (!FieldCodec<std::vector<Vector2>>::Read(value, polygon.m_points, ctx))
                                   return false;
                               LoadContext where = ctx;
                               T* target = &polygon;
                               auto check = [where, target]() {
                                   std::string problem = target->OutlineProblem();
                                   return problem.empty() || where.Fail(problem);
                               };
                               if (ctx.fixups)
                               {
                                   ctx.fixups->push_back(check);
                                   return true;
                               }
                               return check();
                           }});
}

bool IsPlanar(const Matrix4& world)
{
    Vector3 z(world[2]);
    float len = glm::length(z);
    return len <= 0.0f || (std::abs(z.x) <= PLANAR_TOLERANCE * len && std::abs(z.y) <= PLANAR_TOLERANCE * len);
}
} // namespace

bool PolygonCollider::IsConvex() const
{
    return PolygonMath::IsConvex(m_points);
}

std::string PolygonCollider::OutlineProblem() const
{
    if (m_points.size() < 3)
        return "a polygon needs at least 3 points, found " + std::to_string(m_points.size());
    if (std::abs(PolygonMath::SignedArea(m_points)) <= MIN_AREA)
        return "the polygon's points enclose no area";
    if (!PolygonMath::IsSimple(PolygonMath::Clean(m_points, WELD_DISTANCE)))
        return "the polygon's outline crosses itself";
    if (!m_isMesh && !IsConvex())
        return "the polygon is not convex; mark it \"m_isMesh\": true to use a concave outline";
    return {};
}

void PolygonCollider::AppendPieces(const Matrix4& world, std::vector<ConvexPiece>& pieces, float& zMin,
                                   float& zMax) const
{
    if (!m_problemReported)
    {
        if (std::string problem = OutlineProblem(); !problem.empty())
        {
            m_problemReported = true;
            Log::Error("PolygonCollider on '" + GetNode().Path() + "': " + problem +
                       (m_points.size() < 3 ? "; it has no outline" : "; its convex hull is used"));
        }
    }
    if (m_points.size() < 3)
        return;
    std::vector<PolygonMath::Polygon> local;
    if (m_isMesh && !IsConvex())
        local = PolygonMath::Decompose(m_points, static_cast<size_t>(ConvexPiece::MAX_VERTICES));
    if (local.empty())
    {
        // A convex outline (or one that cannot be cut up) is used as its hull.
        PolygonMath::Polygon hull = PolygonMath::ConvexHull(m_points, WELD_DISTANCE);
        if (hull.size() < 3)
            return;
        local = PolygonMath::SplitConvex(hull, static_cast<size_t>(ConvexPiece::MAX_VERTICES));
    }
    const float halfDepth = std::abs(m_depth) * 0.5f;
    const bool planar = IsPlanar(world);
    for (const auto& outline : local)
    {
        std::vector<Vector2> projected;
        for (const Vector2& p : outline)
        {
            for (float z : {-halfDepth, halfDepth})
            {
                Vector3 w = TransformPoint(world, m_center + Vector3(p, z));
                zMin = std::min(zMin, w.z);
                zMax = std::max(zMax, w.z);
                // Seen along z both faces fall on one outline unless the node is turned out of the plane.
                if (z < 0.0f || !planar)
                    projected.emplace_back(w.x, w.y);
            }
        }
        ConvexPiece piece;
        if (ConvexPiece::FromPoints(projected, piece))
            pieces.push_back(piece);
    }
}

void PolygonCollider::AppendShapeKey(std::vector<float>& key) const
{
    key.insert(key.end(), {m_depth, m_isMesh ? 1.0f : 0.0f, static_cast<float>(m_points.size())});
    for (const Vector2& p : m_points)
        key.insert(key.end(), {p.x, p.y});
}

PLATFORM_COMPONENT(PolygonCollider, inherits<Collider>(), PolygonPointsField{}, FIELD(m_depth), FIELD(m_isMesh));
} // namespace platform
