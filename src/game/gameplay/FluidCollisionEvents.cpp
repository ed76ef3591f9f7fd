#include "FluidCollisionEvents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Engine.h"

FluidCollisionEvents* FluidCollisionEvents::GetCollisionEvent()
{
    return platform::FindFirstObjectOfType<FluidCollisionEvents>();
}

platform::FluidSolver* FluidCollisionEvents::GetSolver()
{
    FluidCollisionEvents* events = GetCollisionEvent();
    if (!events)
        return nullptr;
    // The template may leave it empty: the solver on the same node then, as the editor would have filled it.
    if (!events->m_solver)
        events->m_solver = events->GetComponent<platform::FluidSolver>();
    return events->m_solver.Get();
}

void FluidCollisionEvents::Awake()
{
    if (!m_solver)
        m_solver = GetComponent<platform::FluidSolver>();
}

void FluidCollisionEvents::OnEnable()
{
    if (platform::FluidFixedUpdater* updater = m_fixedUpdater.Get())
        updater->SetEnabled(true);
}

void FluidCollisionEvents::OnDisable()
{
    if (platform::FluidFixedUpdater* updater = m_fixedUpdater.Get())
        updater->SetEnabled(false);
}

PLATFORM_COMPONENT(FluidCollisionEvents, field("m_solver", &FluidCollisionEvents::m_solver),
                   field("m_fixedUpdater", &FluidCollisionEvents::m_fixedUpdater));
