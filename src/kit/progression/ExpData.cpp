#include "ExpData.h"

#include "platform/data/LoadContext.h"

namespace VXGameplay
{
PLATFORM_ASSET(ExpData, FIELD(levelData))

bool ExpData::CheckLoaded(platform::LoadContext& ctx)
{
    if (!levelData.empty())
        return true;
    platform::LoadContext at = ctx;
    at.field = "levelData";
    return at.Fail("the experience table needs at least one level");
}
} // namespace VXGameplay
