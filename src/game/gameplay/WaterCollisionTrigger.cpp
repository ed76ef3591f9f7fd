#include "WaterCollisionTrigger.h"

#include "FluidCollisionEvents.h"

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
