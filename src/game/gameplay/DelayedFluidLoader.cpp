/*
 * Waits out DELAY in a routine started on creation, then activates the listed nodes.
 */
#include "DelayedFluidLoader.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

void DelayedFluidLoader::Awake()
{
    StartRoutine(DelayedEnabler());
}

platform::Routine DelayedFluidLoader::DelayedEnabler()
{
    co_await platform::WaitSeconds{DELAY};
    // The weak handles are resolved after the wait, so nodes destroyed meanwhile are skipped.
    for (auto& node : m_fluidObjects)
        if (platform::Node* n = node.Get())
            n->SetActive(true);
}

PLATFORM_COMPONENT(DelayedFluidLoader, FIELD(m_fluidObjects));
