#pragma once

#include "ContactRecord.h"

#include <box2d/b2_math.h>

#include <utility>
#include <vector>

class b2World;
class b2Fixture;

namespace platform
{
class Collider;

// The solid touches Box2D leaves out: between a collider that moved in the step without being simulated (on a
// kinematic body, or static and moved by code, as a walking character's limbs and body are) and a static collider
// that stayed put (a trap, a pickup, a rock). Box2D makes contacts only where one side is dynamic. A pair begins
// once and is forgotten when the two part; two placed touching, or touching before the mover's step, are no event.
// Each step checks only what moved, so still scenes cost one pose comparison per collider.
class MovingTouches
{
  public:
    // After a step: the touches that began, appended to `began` with their contact points; `dt` is the step, for the
    // movers' velocities.
    void Find(b2World& world, const std::vector<Collider*>& colliders, float dt, std::vector<ContactRecord>& began);
    // The collider left the world.
    void Forget(int colliderId);

  private:
    struct Mover
    {
        Collider* collider = nullptr;
        b2Transform before; // where its body stood at the last check
        b2Vec2 velocity;
    };

    // The fixtures whose boxes overlap the collider's, into m_found.
    void Around(b2World& world, const Collider& collider);
    // The collider of `other` when the two may touch: solid, static, not part of the same node hierarchy, on layers
    // that collide.
    Collider* Candidate(const Collider& self, b2Fixture* other) const;
    // Whether the two touch now; the record of the touch when they do.
    bool Touch(const Collider& mover, const Collider& other, const b2Vec2& velocity, ContactRecord& record);
    // Whether the mover touched `other` with its body where it stood `before`.
    static bool TouchedFrom(const Collider& mover, const b2Transform& before, const Collider& other);

    std::vector<std::pair<int, int>> m_touching; // pairs (lower id, higher id) touching now, sorted
    std::vector<std::pair<int, int>> m_scratch;
    std::vector<Mover> m_movers;
    std::vector<int> m_moverIds; // sorted
    std::vector<b2Fixture*> m_found;
};
} // namespace platform
