#include "Chunks.h"

namespace VXGameplay
{
void Chunks::RestoreShipped()
{
    SCENARIO_START_OFFSET = {0, 0, 0};
    CHUNK_BETWEEN_OFFSET = {0, 0, 0};
    CHUNK_START_OFFSET = {0, 0, 0};
    RandomSeedFudge = 360;
    StarterChunk.clear();
    FinalChunk.clear();
    InBetweenChunk.clear();
    for (auto& list : ChunksByDifficulty)
        list = {"Template"};
    ScenarioSizes = {3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
    IncreaseDifficultEveryXLevels = 5;
    LevelOverride.clear();
    SimpleLevels = {"Final01", "Final02", "Final03"};
}
} // namespace VXGameplay
