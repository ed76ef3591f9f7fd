/*
 * Keeps one radial force in the solver's simulation matched to the node's position and the zone's
 * settings. The force is created on first use, rewritten each fixed step, switched off on disable
 * and destroyed with the component.
 */
#include "FluidForceZone.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace platform
{
FluidRadialForce* FluidForceZone::Force()
{
    FluidSolver* solver = m_solver.Get();
    if (!solver)
    {
        solver = FluidSolver::Find();
        m_solver = solver;
    }
    if (!solver)
        return nullptr;
    if (m_force < 0)
        m_force = solver->Simulation().CreateForce();
    return solver->Simulation().GetForce(m_force);
}

void FluidForceZone::OnEnable()
{
    // Writes the force at once, so the zone need not wait for the next fixed step.
    FixedUpdate();
}

void FluidForceZone::FixedUpdate()
{
    FluidRadialForce* force = Force();
    if (!force)
        return;
    const Vector3 p = GetNode().Position();
    force->centre = {p.x, p.y};
    force->radius = m_radius;
    force->strength = m_strength;
    force->falloff = m_falloff;
    force->enabled = true;
}

void FluidForceZone::OnDisable()
{
    // Bypasses Force(), which could create a force just to switch it off.
    if (FluidSolver* solver = m_solver.Get())
        if (FluidRadialForce* force = solver->Simulation().GetForce(m_force))
            force->enabled = false;
}

void FluidForceZone::OnDestroy()
{
    if (FluidSolver* solver = m_solver.Get(); solver && m_force >= 0)
        solver->Simulation().DestroyForce(m_force);
    m_force = -1;
}

PLATFORM_COMPONENT(FluidForceZone, bounded(FIELD(m_radius), Size()), FIELD(m_strength), FIELD(m_falloff),
                   FIELD(m_solver));
} // namespace platform
