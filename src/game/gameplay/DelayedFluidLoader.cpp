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
    // A node destroyed meanwhile is skipped like an empty entry; one activated may change the list, so go by index.
    for (size_t i = 0; i < m_fluidObjects.size(); ++i)
        if (platform::Node* node = m_fluidObjects[i].Get())
            node->SetActive(true);
}

PLATFORM_COMPONENT(DelayedFluidLoader, field("m_fluidObjects", &DelayedFluidLoader::m_fluidObjects));
