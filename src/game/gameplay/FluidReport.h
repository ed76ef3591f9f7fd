#pragma once

#include "platform/math/Math.h"

#include <span>
#include <vector>

namespace platform
{
class Collider;
}

// The kind of a particle, from the tag of its emitter's node: the game's fluids are the solver's materials tagged
// WATER_TAG and LAVA_TAG (the fluid holder template lists them).
enum class FluidKind
{
    NONE,
    WATER,
    LAVA
};
constexpr const char* WATER_TAG = "Water";
constexpr const char* LAVA_TAG = "Lava";

// One solver step's contact report as the fluid-reacting actors read it: the contacts in report order, the
// particles they name and the solver operations the actors use on them.
class FluidReport
{
  public:
    // A contact counts only when strictly closer than this.
    static constexpr float CONTACT_DISTANCE = 0.001f;

    virtual ~FluidReport() = default;

    virtual int Count() const = 0;
    virtual int Particle(int contact) const = 0;
    virtual int ColliderId(int contact) const = 0;
    virtual float Distance(int contact) const = 0;
    virtual platform::Collider* ResolveCollider(int colliderId) const = 0;
    virtual FluidKind KindOf(int particle) const = 0;
    virtual platform::Vector3 ParticlePosition(int particle) const = 0;
    // The particle's emitter removes it.
    virtual void KillParticle(int particle) = 0;
    // The contacts that name `colliderId`, as indices in report order; valid until the next call.
    virtual std::span<const int> ContactsOf(int colliderId)
    {
        m_contactsOf.clear();
        for (int i = 0; i < Count(); ++i)
            if (ColliderId(i) == colliderId)
                m_contactsOf.push_back(i);
        return m_contactsOf;
    }

    // The common contact test: the collider touched, or nullptr unless the contact is close enough and its
    // collider still exists.
    platform::Collider* TouchedCollider(int contact) const
    {
        if (!(Distance(contact) < CONTACT_DISTANCE))
            return nullptr;
        return ResolveCollider(ColliderId(contact));
    }

  private:
    std::vector<int> m_contactsOf;
};

// Stores whether an actor is under fluid this step; the timer restarts with every unbroken stretch under fluid.
inline void StoreDrowningFlag(bool under, bool& drowning, float& drowningTimer)
{
    if (!drowning)
        drowningTimer = 0.0f;
    drowning = under;
}
