#include "WaterCollisionTrigger.h"

#include "FluidCollisionEvents.h"

#include "platform/data/ComponentRegistry.h"

platform::Collider* WaterCollisionTrigger::TouchedCollider(const platform::FluidContactReport& contacts, int index)
{
    if (!(contacts.Distance(index) < CONTACT_DISTANCE))
        return nullptr;
    return platform::FluidSolver::GetCollider(contacts.ColliderId(index));
}

void WaterCollisionTrigger::Awake()
{
    platform::FluidSolver* solver = FluidCollisionEvents::GetSolver();
    m_solver = solver;
    if (solver)
        solver->AddContactListener(platform::Bind(this, &WaterCollisionTrigger::OnHit), this);
}

void WaterCollisionTrigger::OnDestroy()
{
    if (platform::FluidSolver* solver = m_solver.Get())
        solver->RemoveContactListener(platform::Bind(this, &WaterCollisionTrigger::OnHit));
}

PLATFORM_COMPONENT(WaterCollisionTrigger);
