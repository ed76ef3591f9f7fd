/*
 * Gives other code a static way to the scene's fluid solver and ties the fixed updater to this
 * component's enabled state. Awake fills the handles that were left empty, and OnEnable and
 * OnDisable pass the state on.
 */
#include "FluidCollisionEvents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Engine.h"

FluidCollisionEvents* FluidCollisionEvents::GetCollisionEvent()
{
    // The search is repeated on every call with nothing cached, so the result follows scene
    // changes.
    return platform::FindFirstObjectOfType<FluidCollisionEvents>();
}

platform::FluidSolver* FluidCollisionEvents::GetSolver()
{
    FluidCollisionEvents* events = GetCollisionEvent();
    return events ? events->m_solver.Get() : nullptr;
}

void FluidCollisionEvents::Awake()
{
    // A handle that was already wired takes precedence over the component on this node.
    if (!m_solver)
        m_solver = GetComponent<platform::FluidSolver>();
    if (!m_fixedUpdater)
        m_fixedUpdater = GetComponent<platform::FluidFixedUpdater>();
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

PLATFORM_COMPONENT(FluidCollisionEvents, FIELD(m_solver), FIELD(m_fixedUpdater));
