#pragma once

#include "app/CommandLine.h"

namespace pinflow
{
// `pinflow --solve [SCENE...]`: plays every pull plan of each level in worker processes and prints one JSON line per
// level. Returns 0 when every level can be won and lost, names a solution that wins and leaves no one stuck; 1 when
// not; 2 when a scene is unknown.
int RunSolver(const Options& options);
} // namespace pinflow
