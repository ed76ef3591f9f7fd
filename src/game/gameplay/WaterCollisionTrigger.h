#pragma once

#include "platform/fluid/FluidContactReport.h"
#include "platform/fluid/FluidSolver.h"
#include "platform/scene/Component.h"

namespace platform
{
class Collider;
}

// Base of every fluid-reacting actor: subscribes to the scene's fluid solver when created and receives, through
// OnHit, the whole contact report of every solver step until it is destroyed. Deactivating the actor's node does
// not unsubscribe it.
class WaterCollisionTrigger : public platform::Component
{
  public:
    // A contact counts only when strictly closer than this.
    static constexpr float CONTACT_DISTANCE = 0.001f;

    // The solver subscribed to; set when the actor is created (none when no FluidCollisionEvents was found).
    platform::Weak<platform::FluidSolver> m_solver;

    // Called once per solver step with the solver and the step's report.
    virtual void OnHit(platform::FluidSolver& solver, const platform::FluidContactReport& contacts) = 0;

    // The common contact test: the contact's collider, or nullptr unless its distance is below CONTACT_DISTANCE and
    // its collider id still resolves.
    static platform::Collider* TouchedCollider(const platform::FluidContactReport& contacts, int index);

  protected:
    // Subscribes; a derived class's creation step calls this first.
    void Awake() override;
    // Unsubscribes; a derived class that has its own destruction step calls this too.
    void OnDestroy() override;
};
