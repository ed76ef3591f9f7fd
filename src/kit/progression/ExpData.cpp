/*
 * Fails the load of an experience table with no levels, naming levelData in a copy of the caller's
 * context.
 */
#include "ExpData.h"

#include "platform/data/LoadContext.h"

namespace VXGameplay
{
bool ExpData::CheckLoaded(platform::LoadContext& ctx)
{
    if (!levelData.empty())
        return true;
    platform::LoadContext at = ctx;
    at.field = "levelData";
    return at.Fail("the experience table needs at least one level");
}
} // namespace VXGameplay

PLATFORM_ASSET(VXGameplay::ExpData, FIELD(levelData))
