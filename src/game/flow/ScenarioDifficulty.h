#pragma once

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"

#include <vector>

namespace VXGameplay
{
// Designer asset: the chunk difficulties of each level, for the override loader mode.
class ScenarioDifficulty final : public platform::Asset
{
  public:
    enum class Difficulty : int
    {
        DIFFICULTY_EASY = 0,
        DIFFICULTY_EASY_MEDIUM = 1,
        DIFFICULTY_MEDIUM = 2,
        DIFFICULTY_MEDIUM_HARD = 3,
        DIFFICULTY_HARD = 4
    };

    struct LevelDifficulty
    {
        std::vector<Difficulty> m_chunkDifficulties;
    };

    // Every difficulty names one of the five chunk pools (the loader indexes the pools with it): a number that is
    // not one of the values fails the load.
    std::vector<LevelDifficulty> Levels;
};

PLATFORM_ENUM(ScenarioDifficulty::Difficulty,
              {{"DIFFICULTY_EASY", ScenarioDifficulty::Difficulty::DIFFICULTY_EASY},
               {"DIFFICULTY_EASY_MEDIUM", ScenarioDifficulty::Difficulty::DIFFICULTY_EASY_MEDIUM},
               {"DIFFICULTY_MEDIUM", ScenarioDifficulty::Difficulty::DIFFICULTY_MEDIUM},
               {"DIFFICULTY_MEDIUM_HARD", ScenarioDifficulty::Difficulty::DIFFICULTY_MEDIUM_HARD},
               {"DIFFICULTY_HARD", ScenarioDifficulty::Difficulty::DIFFICULTY_HARD}})
PLATFORM_RECORD(ScenarioDifficulty::LevelDifficulty, FIELD(m_chunkDifficulties))

using LevelDifficulty = ScenarioDifficulty::LevelDifficulty;
} // namespace VXGameplay
