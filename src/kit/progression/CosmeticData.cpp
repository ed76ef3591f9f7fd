#include "CosmeticData.h"

#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
PLATFORM_ASSET(CosmeticData, FIELD(clientID), FIELD(localKey), FIELD(itemObject), FIELD(displayImage))
} // namespace VXGameplay
