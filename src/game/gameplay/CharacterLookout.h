#pragma once

#include "platform/data/LayerMask.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Node.h"

#include <array>

// The horizontal look-out and the walk shared by the friendly character and the enemy.
struct CharacterLookout
{
    static constexpr float WALK_SPEED = 2.5f;       // world units per second
    static constexpr float ARRIVAL_DISTANCE = 1.0f; // the walk ends once the pre-move distance is at most this
    static constexpr float WALK_START_DISTANCE = 1.5f;
    static constexpr float WALK_YAW = 90.0f; // degrees; the sign follows the direction of the walk

    // The first collider hit by an unlimited ray to world right (slot 0) and to world left (slot 1) over the default
    // layers, as its node when that node is on a layer of `keep`, else nullptr. Anything solid in the way blocks.
    static std::array<platform::Node*, 2> LookSideways(const platform::Vector3& origin, platform::LayerMask keep);
    // The filled slot nearest to `origin` by distance between positions; strictly nearer wins, so ties go right.
    static platform::Node* Nearest(const std::array<platform::Node*, 2>& slots, const platform::Vector3& origin);
    // Moves `walker` on the horizontal plane toward `target`, turned to face the way it goes, until the distance
    // measured before a frame's move is at most ARRIVAL_DISTANCE; ends in the frame after that move.
    static platform::Routine Walk(platform::Weak<platform::Node> walker, platform::Vector3 target);
};
