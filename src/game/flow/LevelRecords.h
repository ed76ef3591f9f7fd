#pragma once

#include <cstdint>

// What the player has done in each level of the list, kept in the save store: a star for a win within the level's
// par time, and whether the level's free hint has been taken. Levels are indices into the level list.
class LevelRecords
{
  public:
    static bool HasStar(std::int32_t level);
    static void AwardStar(std::int32_t level);
    static std::int32_t StarCount();

    static bool FreeHintTaken(std::int32_t level);
    static void TakeFreeHint(std::int32_t level);
};
