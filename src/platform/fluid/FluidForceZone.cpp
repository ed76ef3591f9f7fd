#include "FluidForceZone.h"

#include "FluidSolver.h"

#include "platform/data/ComponentRegistry.h"

namespace platform
{

void FluidForceZone::OnEnable()
{
    FluidSolver* solver = m_solver.Get();
    if (solver == nullptr)
    {
        solver = FluidSolver::FindFor(*this);
    }
    if (solver != nullptr)
    {
        solver->RegisterForceZone(*this);
        m_registered = Weak<FluidSolver>(solver);
    }
}

void FluidForceZone::OnDisable()
{
    if (FluidSolver* solver = m_registered.Get())
    {
        solver->UnregisterForceZone(*this);
    }
    m_registered.Reset();
}

PLATFORM_COMPONENT(FluidForceZone, field("m_solver", &FluidForceZone::m_solver),
                   field("m_radius", &FluidForceZone::m_radius), field("m_intensity", &FluidForceZone::m_intensity),
                   field("m_falloff", &FluidForceZone::m_falloff));

} // namespace platform
