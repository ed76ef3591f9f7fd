/*
 * Keeps two lists of level indices in the save store, one for stars and one for free hints taken.
 * Both go through the same two helpers, which read the list from the store on each call, so no
 * copy here can go stale.
 */
#include "LevelRecords.h"

#include "core/Tovaro.h"
#include "core/project/BucketGameplay.h"

#include <algorithm>

#include <string_view>
#include <vector>

namespace
{
bool Contains(std::string_view key, std::int32_t level)
{
    const std::vector<std::int32_t> levels = VXCore::Tovaro::GetList<std::int32_t>(key);
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Skips a level already listed, so awarding twice changes nothing: {0, 3} stays as it is for 3 and
// becomes {0, 3, 5} for 5. StarCount relies on this, as it returns the list's length.
void Add(std::string_view key, std::int32_t level)
{
    std::vector<std::int32_t> levels = VXCore::Tovaro::GetList<std::int32_t>(key);
    if (std::find(levels.begin(), levels.end(), level) != levels.end())
        return;
    levels.push_back(level);
    VXCore::Tovaro::SetList(key, levels);
}
} // namespace

bool LevelRecords::HasStar(std::int32_t level)
{
    return Contains(BucketGameplay::LEVEL_STARS, level);
}

void LevelRecords::AwardStar(std::int32_t level)
{
    Add(BucketGameplay::LEVEL_STARS, level);
}

std::int32_t LevelRecords::StarCount()
{
    return static_cast<std::int32_t>(VXCore::Tovaro::GetList<std::int32_t>(BucketGameplay::LEVEL_STARS).size());
}

bool LevelRecords::FreeHintTaken(std::int32_t level)
{
    return Contains(BucketGameplay::LEVEL_FREE_HINTS, level);
}

void LevelRecords::TakeFreeHint(std::int32_t level)
{
    Add(BucketGameplay::LEVEL_FREE_HINTS, level);
}
