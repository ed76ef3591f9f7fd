#pragma once

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"

#include <cstdint>
#include <vector>

namespace VXGameplay
{
// One level of the experience table.
struct LevelData
{
    // XP that completes the level: a running total since level 0 in accumulative mode, else the XP within it.
    std::int32_t nextLevelXP = 0;
    // Handed out with the level-up event when this level is reached.
    std::int32_t reward = 0;
};
PLATFORM_RECORD(LevelData, FIELD(nextLevelXP), FIELD(reward))

// Designer asset: the experience table, one entry per level from level 0. It must hold at least one level.
class ExpData final : public platform::Asset
{
  public:
    std::vector<LevelData> levelData;

    bool CheckLoaded(platform::LoadContext& ctx) override;
};
} // namespace VXGameplay
