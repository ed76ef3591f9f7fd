#pragma once

#include "platform/fluid/FluidSolver.h"
#include "platform/scene/Component.h"

// Base of every actor that reacts to fluid: from its creation to its destruction it hears every contact report of
// the scene's solver, whatever its node's activity.
class WaterCollisionTrigger : public platform::Component
{
  public:
    using ContactReport = platform::FluidSolver::ContactReport;

    // The solver subscribed to when created; none when the scene had no fluid dispatcher then.
    platform::Weak<platform::FluidSolver> m_solver;

    // One step's whole report, in the solver's order.
    virtual void OnHit(platform::FluidSolver& solver, const ContactReport& contacts) = 0;

  protected:
    // Derived classes call it first in their own.
    void Awake() override;

  private:
    // Passes the report on, unless the actor is already being destroyed: then it hears nothing more, even later in
    // the same round or in another physics step of the same frame.
    void Heard(platform::FluidSolver& solver, const ContactReport& contacts);
};
