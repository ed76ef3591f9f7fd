#pragma once

#include "SceneSingleton.h"

namespace VXCore
{
// Runs timed routines for plain objects, which cannot own routines themselves. Its routines stop only when its node
// goes, which it never does before the engine.
class RoutineHost final : public SceneSingleton<RoutineHost>
{
};
} // namespace VXCore
