#pragma once

#include "RaycastHit.h"

#include "platform/data/LayerMask.h"
#include "platform/math/Math.h"

#include <limits>
#include <vector>

namespace platform
{
class Collider;

// Queries on the rigid-body world. Colliders are their x–y outlines extruded over the depth they cover along z, so a
// ray along z (a camera ray) meets what is drawn under it and a ray in the plane meets what lies at its depth. Every
// query first brings the world up to date with the scene (see PhysicsWorld::Sync), so nodes moved, colliders
// enabled and destroyed a moment ago are seen as they are now.
class Physics
{
  public:
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // Whether queries see trigger colliders (they do unless switched off).
    static inline bool queriesHitTriggers = true;

    // The first collider on a layer of `layerMask` that the ray meets within maxDistance of its origin. A collider
    // that contains the origin is never reported; the ray goes on to what lies beyond it. Ties go to the older
    // collider. `direction` need not be unit length; a zero direction or a negative length hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = INFINITE_DISTANCE, int layerMask = LayerMask::DEFAULT_RAYCAST);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = INFINITE_DISTANCE,
                        int layerMask = LayerMask::DEFAULT_RAYCAST);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                        int layerMask = LayerMask::DEFAULT_RAYCAST);

    // Every collider the ray meets as Raycast would report it, nearest first; ties in creation order.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                              int layerMask = LayerMask::DEFAULT_RAYCAST);

    // Every collider on a layer of `layerMask` that the sphere touches (boundary included), ordered by collider
    // id, that is by creation: the same scene always gives the same order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                int layerMask = LayerMask::EVERYTHING);

    // Whether `a`, placed at positionA/rotationA (keeping its node's scale), and `b` at positionB/rotationB overlap
    // by more than touching. When they do, `direction` (unit) and `distance` give the shortest move of `a` that
    // separates them. Works on disabled colliders too, since only their outlines are used.
    static bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                   const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                   Vector3& direction, float& distance);

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);
};
} // namespace platform
