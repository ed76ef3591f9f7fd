#include "CosmeticData.h"

#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
PLATFORM_ASSET(CosmeticData, field("clientID", &CosmeticData::clientID), field("localKey", &CosmeticData::localKey),
               field("itemObject", &CosmeticData::itemObject), field("displayImage", &CosmeticData::displayImage))
} // namespace VXGameplay
