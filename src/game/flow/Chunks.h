#pragma once

#include "platform/math/Math.h"

#include <array>
#include <string>
#include <vector>

namespace VXGameplay
{
// The scenario loader's tables, as shipped. Designers tune them here; tests may change them and restore them.
struct Chunks
{
    static inline platform::Vector3 SCENARIO_START_OFFSET{0, 0, 0};
    static inline platform::Vector3 CHUNK_BETWEEN_OFFSET{0, 0, 0};
    static inline platform::Vector3 CHUNK_START_OFFSET{0, 0, 0};
    static inline int RandomSeedFudge = 360;
    static inline std::string StarterChunk;
    static inline std::string FinalChunk;
    static inline std::string InBetweenChunk;
    static inline std::array<std::vector<std::string>, 5> ChunksByDifficulty{
        std::vector<std::string>{"Template"}, std::vector<std::string>{"Template"},
        std::vector<std::string>{"Template"}, std::vector<std::string>{"Template"},
        std::vector<std::string>{"Template"}};
    static inline std::array<int, 10> ScenarioSizes{3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
    static inline int IncreaseDifficultEveryXLevels = 5;
    static inline std::vector<std::vector<std::string>> LevelOverride;
    // The game's levels in play order; after the last, the looped-level buffer replays a tail of the list.
    static const std::vector<std::string>& ShippedLevels();
    static inline std::vector<std::string> SimpleLevels = ShippedLevels();

    // Puts every table back to its shipped value.
    static void RestoreShipped();
};
} // namespace VXGameplay
