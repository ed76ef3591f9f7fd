/*
 * Tests one node's collider against a list of other nodes, running the cheap rejections first so
 * that the physics is asked for a penetration only on close pairs.
 */
#include "CollisionHelper.h"

#include "platform/app/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace VXGameplay
{
bool CollisionHelper::DoesIntersectWithOtherSpawnedObjects(
    const platform::Node& target, const std::vector<platform::Weak<platform::Node>>& objectsToCheck, float distance)
{
    const platform::Collider* a = target.GetComponent<platform::Collider>();
    // This comes before the empty-list test, so a target without a collider counts as overlapping
    // even with nothing to compare against.
    if (!a)
        return true;
    if (objectsToCheck.empty())
        return false;
    // Squared lengths spare a square root: with a distance of 2, a node 1.5 away gives 2.25 < 4
    // and is tested further, while one exactly 2 away is skipped.
    const float maxSquared = distance * distance;
    for (const auto& entry : objectsToCheck)
    {
        const platform::Node* o = entry.Get();
        if (!o || o == &target || o->IsMarkedForDestroy())
            continue;
        const platform::Vector3 apart = target.Position() - o->Position();
        if (!(glm::dot(apart, apart) < maxSquared))
            continue;
        const platform::Collider* b = o->GetComponent<platform::Collider>();
        if (!b)
            continue;
        if (!b->IsConvex())
        {
            platform::Log::Info("Overlapping will happen. " + o->name + " needs a convex mesh collider");
            continue;
        }
        platform::Vector3 direction;
        float depth = 0.0f;
        // The direction and depth are required outputs that go unused; the first overlap settles
        // the answer.
        if (platform::Physics::ComputePenetration(*a, target.Position(), target.Rotation(), *b, o->Position(),
                                                  o->Rotation(), direction, depth))
            return true;
    }
    return false;
}
} // namespace VXGameplay
