#pragma once

#include "ContactRecord.h"
#include "MovingTouches.h"

#include "platform/scene/Component.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace platform
{
class Collider;

// Listens to Box2D and turns its contacts into the engine's callbacks. Solid contacts are counted per collider pair,
// so a pair touching through several fixtures, rebuilt while touching or parted for a moment, begins once; where
// neither side is dynamic, a collider moved without being simulated still meets the static ones (MovingTouches).
// Trigger overlaps are found by the tracker itself after each step, so that
// kinematic bodies and static colliders moved by code enter triggers too (Box2D leaves out pairs without a dynamic
// body); the layer collision matrix applies to both.
class ContactTracker final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener
{
  public:
    // Layer collision matrix; triggers never make Box2D contacts.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override
    {
    }

    // After a step: records which trigger pairs overlap; pairs that did not before are reported at Dispatch.
    void FindTriggerOverlaps(b2World& world, const std::vector<Collider*>& colliders);
    // After a step: the solid touches Box2D does not make (see MovingTouches), reported at Dispatch with the rest.
    void FindMovingTouches(b2World& world, const std::vector<Collider*>& colliders, float dt);
    // Delivers OnCollisionEnter and OnTriggerEnter for what began in the last step.
    void Dispatch();
    // The collider left the world: its next touch is a new one.
    void Forget(int colliderId);

  private:
    static uint64_t Key(int a, int b);
    void DeliverCollision(const ContactRecord& pending, bool sideA);
    void DeliverTrigger(int receiverId, int otherId);

    // A pair apart for no more than this many steps touches again without beginning anew: a box tipping from its
    // corner onto its face, or a ball settling, lands once.
    static constexpr int REGRASP_STEPS = 3;

    struct PairState
    {
        int touching = 0;     // Box2D contacts of the pair that touch now
        bool known = false;   // began, and has not been apart for long since
        bool pending = false; // its beginning waits in m_pending
        int stepsApart = 0;
    };

    std::map<uint64_t, PairState> m_pairs; // solid collider pairs touching now or lately
    std::vector<ContactRecord> m_pending;
    std::vector<std::pair<int, int>> m_triggerPairs; // overlapping pairs (lower id, higher id), sorted
    std::vector<std::pair<int, int>> m_triggerScratch;
    std::vector<std::pair<int, int>> m_pendingTriggers;
    MovingTouches m_moving;
    std::vector<b2Fixture*> m_queryScratch;
    std::vector<Weak<Component>> m_receiverScratch;
};
} // namespace platform
