#pragma once

#include "app/CommandLine.h"

namespace pinflow
{
// `pinflow --write-win-replay FILE`: plays every level of the list in a row from empty saves, each by the solution
// its data names, pulling the next pin when the world has settled, and writes what it tapped as a replay file.
// Returns 0 when every level was won, 1 when one was not (the file is then not written), 2 when FILE cannot be
// written.
int WriteWinReplay(const Options& options);
} // namespace pinflow
