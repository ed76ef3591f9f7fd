/*
 * Exposes each level's chunk difficulties to asset data under `Levels`.
 */
#include "ScenarioDifficulty.h"

PLATFORM_ASSET(VXGameplay::ScenarioDifficulty, FIELD(Levels))
