#include "FluidFixedUpdater.h"

#include "FluidSolver.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/time/Time.h"

namespace platform
{

void FluidFixedUpdater::FixedUpdate()
{
    if (m_solvers.empty())
    {
        if (FluidSolver* solver = GetComponent<FluidSolver>())
        {
            solver->Step(Time::fixedDeltaTime);
        }
        return;
    }
    // A solver may be destroyed by a listener of an earlier one; the handles see through that.
    for (std::size_t i = 0; i < m_solvers.size(); ++i)
    {
        if (FluidSolver* solver = m_solvers[i].Get())
        {
            solver->Step(Time::fixedDeltaTime);
        }
    }
}

PLATFORM_COMPONENT(FluidFixedUpdater, field("m_solvers", &FluidFixedUpdater::m_solvers));

} // namespace platform
