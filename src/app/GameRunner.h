#pragma once

#include "CommandLine.h"

namespace pinflow
{
// Boots the engine on the start scene and runs frames until a stop condition; returns the exit code.
int RunGame(const Options& options);
// Builds every scene, template and data asset and prints every problem; returns the exit code.
int RunValidation(const Options& options);
} // namespace pinflow
