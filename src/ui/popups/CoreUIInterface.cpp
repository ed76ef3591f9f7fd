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

PLATFORM_COMPONENT(VXCore::UI::CoreUIInterface, field("m_popUpInfo", &VXCore::UI::CoreUIInterface::m_popUpInfo))
