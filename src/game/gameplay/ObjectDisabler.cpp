/*
 * Waits out a short delay from Start, then disables the renderer, whose reference is read after
 * the wait and skipped if null.
 */
#include "ObjectDisabler.h"

#include "platform/data/ComponentRegistry.h"

void ObjectDisabler::Start()
{
    StartRoutine(DelayedDisable());
}

platform::Routine ObjectDisabler::DelayedDisable()
{
    co_await platform::WaitSeconds{DISABLE_DELAY};
    if (platform::FluidRenderer* renderer = m_fluidRenderer.Get())
        renderer->SetEnabled(false);
}

PLATFORM_COMPONENT(ObjectDisabler, FIELD(m_fluidRenderer));
