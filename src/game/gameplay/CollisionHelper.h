#pragma once

#include "platform/scene/Node.h"

#include <vector>

namespace VXGameplay
{
struct CollisionHelper
{
    // Whether `target`'s collider overlaps the collider of any listed node closer than `distance`. A target
    // without a collider counts as overlapping; missing and destroyed entries, nodes without a collider and
    // `target` itself are skipped; a non-convex mesh collider is skipped with a log line.
    static bool DoesIntersectWithOtherSpawnedObjects(const platform::Node& target,
                                                     const std::vector<platform::Weak<platform::Node>>& objectsToCheck,
                                                     float distance);
};
} // namespace VXGameplay
