#include "ScenarioDifficulty.h"

namespace VXGameplay
{
PLATFORM_ASSET(ScenarioDifficulty, FIELD(Levels));
} // namespace VXGameplay
