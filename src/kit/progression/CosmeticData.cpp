/*
 * Registers the cosmetic asset and the fields that designers fill in.
 */
#include "CosmeticData.h"

#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
} // namespace VXGameplay

PLATFORM_ASSET(VXGameplay::CosmeticData, FIELD(clientID), FIELD(localKey), FIELD(itemObject), FIELD(displayImage))
