/*
 * Finds targets to the left and right by ray and walks a node toward a fixed point. LookSideways
 * fills up to two slots, Nearest picks one of them, and Walk is a routine for the caller to await.
 * No state is kept between calls.
 */
#include "CharacterLookout.h"

#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

#include <cmath>

using platform::Node;
using platform::Vector3;

std::array<Node*, 2> CharacterLookout::LookSideways(const Vector3& origin, platform::LayerMask keep)
{
    static const std::array<Vector3, 2> directions = {Vector3(1, 0, 0), Vector3(-1, 0, 0)};
    std::array<Node*, 2> slots{nullptr, nullptr};
    for (size_t i = 0; i < directions.size(); ++i)
    {
        platform::RaycastHit hit;
        // The layer is tested after the hit and not used to filter the ray; otherwise characters
        // would be seen through walls.
        if (platform::Physics::Raycast(origin, directions[i], hit) && hit.node && keep.Contains(hit.node->layer))
            slots[i] = hit.node;
    }
    return slots;
}

Node* CharacterLookout::Nearest(const std::array<Node*, 2>& slots, const Vector3& origin)
{
    Node* chosen = nullptr;
    float best = 0.0f;
    for (Node* node : slots)
    {
        if (!node)
            continue;
        const float distance = platform::math::Distance(node->Position(), origin);
        // best starts at 0, so the first filled slot has to be taken without a comparison.
        if (!chosen || distance < best)
        {
            chosen = node;
            best = distance;
        }
    }
    return chosen;
}

platform::Routine CharacterLookout::Walk(platform::Weak<Node> walker, Vector3 target)
{
    // Starting above ARRIVAL_DISTANCE (1.5 against 1.0) makes the loop run at least once, even for
    // a walker already at the target.
    float dist = WALK_START_DISTANCE;
    while (dist > ARRIVAL_DISTANCE)
    {
        Node* node = walker.Get();
        if (!node)
            co_return;
        const Vector3 p = node->Position();
        const Vector3 dir = platform::math::Normalized(Vector3(target.x - p.x, 0.0f, target.z - p.z));
        // The direction has no y part, so the height is kept; a 0.02 s frame moves the node 0.05
        // units.
        node->SetPosition(p + dir * platform::Time::deltaTime * WALK_SPEED);
        Vector3 euler = node->EulerAngles();
        euler.y = dir.x < 0.0f ? WALK_YAW : (dir.x > 0.0f ? -WALK_YAW : 0.0f);
        node->SetEulerAngles(euler);
        // Measured from where the node stood before this move: arrival shows one frame late.
        dist = std::hypot(target.x - p.x, target.z - p.z);
        co_await platform::NextFrame{};
    }
}
