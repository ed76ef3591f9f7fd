#include "ScenarioDifficulty.h"

#include "platform/data/LoadContext.h"

#include <string>

namespace VXGameplay
{
bool ScenarioDifficulty::CheckLoaded(platform::LoadContext& ctx)
{
    bool ok = true;
    for (size_t level = 0; level < Levels.size(); ++level)
    {
        const auto& difficulties = Levels[level].m_chunkDifficulties;
        for (size_t chunk = 0; chunk < difficulties.size(); ++chunk)
        {
            const int value = static_cast<int>(difficulties[chunk]);
            if (value >= static_cast<int>(Difficulty::DIFFICULTY_EASY) &&
                value <= static_cast<int>(Difficulty::DIFFICULTY_HARD))
                continue;
            platform::LoadContext at = ctx;
            at.field = "Levels[" + std::to_string(level) + "].m_chunkDifficulties[" + std::to_string(chunk) + "]";
            ok = at.Fail("difficulty " + std::to_string(value) +
                         " is not one of DIFFICULTY_EASY (0) to "
                         "DIFFICULTY_HARD (4)") &&
                 ok;
        }
    }
    return ok;
}
} // namespace VXGameplay

PLATFORM_ASSET(VXGameplay::ScenarioDifficulty, FIELD(Levels))
