#include "ScenarioDifficulty.h"

namespace VXGameplay
{
PLATFORM_ASSET(ScenarioDifficulty, field("Levels", &ScenarioDifficulty::Levels));
}  // namespace VXGameplay
