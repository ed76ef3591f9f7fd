#include "WaterCollisionTrigger.h"

#include "FluidCollisionEvents.h"

#include "platform/scene/Node.h"

void WaterCollisionTrigger::Awake()
{
    platform::FluidSolver* solver = FluidCollisionEvents::GetSolver();
    m_solver = solver;
    if (solver)
        solver->AddContactListener(platform::Bind(this, &WaterCollisionTrigger::Heard));
}

void WaterCollisionTrigger::OnDestroy()
{
    if (platform::FluidSolver* solver = m_solver.Get())
        solver->RemoveContactListener(platform::Bind(this, &WaterCollisionTrigger::Heard));
}

void WaterCollisionTrigger::Heard(platform::FluidSolver& solver, const ContactReport& contacts)
{
    if (IsMarkedForDestroy())
        return;
    for (const platform::Node* n = &GetNode(); n; n = n->Parent())
        if (n->IsMarkedForDestroy())
            return;
    OnHit(solver, contacts);
}
