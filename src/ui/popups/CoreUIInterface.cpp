/*
 * Searches the scene anew on each call, so no pointer is kept that could outlive its component.
 */
#include "CoreUIInterface.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Engine.h"

namespace VXCore::UI
{
CoreUIInterface* CoreUIInterface::Find()
{
    return platform::FindFirstObjectOfType<CoreUIInterface>(true);
}
} // namespace VXCore::UI

PLATFORM_COMPONENT(VXCore::UI::CoreUIInterface, FIELD(m_popUpInfo))
