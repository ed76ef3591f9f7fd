/*
 * Subscribes an actor to the fluid solver's contact reports and filters them before they reach
 * OnHit.
 */
#include "WaterCollisionTrigger.h"

#include "FluidCollisionEvents.h"

#include "platform/scene/Node.h"

void WaterCollisionTrigger::Awake()
{
    platform::FluidSolver* solver = FluidCollisionEvents::GetSolver();
    m_solver = solver;
    if (solver)
        Listen(solver->ConnectContactListener(platform::Bind(this, &WaterCollisionTrigger::Heard)));
}

void WaterCollisionTrigger::Heard(platform::FluidSolver& solver, const ContactReport& contacts)
{
    if (IsMarkedForDestroy())
        return;
    // The node itself or an ancestor may be marked while this component is not, so the whole
    // parent chain is checked.
    for (const platform::Node* n = &GetNode(); n; n = n->Parent())
        if (n->IsMarkedForDestroy())
            return;
    OnHit(solver, contacts);
}
