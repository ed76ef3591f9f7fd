/*
 * Advances the fluid solver by the fixed time step on each physics step, and does nothing while no
 * solver is set.
 */
#include "FluidFixedUpdater.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/time/Time.h"

namespace platform
{
void FluidFixedUpdater::Awake()
{
    if (!m_solver)
        m_solver = GetComponent<FluidSolver>();
}

void FluidFixedUpdater::FixedUpdate()
{
    if (FluidSolver* solver = m_solver.Get())
        solver->Step(Time::fixedDeltaTime);
}

PLATFORM_COMPONENT(FluidFixedUpdater, FIELD(m_solver));
} // namespace platform
