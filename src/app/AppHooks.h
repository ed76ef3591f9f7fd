#pragma once

#include "CommandLine.h"

#include <functional>

namespace pinflow
{
// Points in a run where services that need the command line (the preference store, the window) step in.
class AppHooks
{
  public:
    enum class Stage
    {
        EngineCreated,
        FrameEnded,
        BeforeQuit,
        AfterQuit
    };
    using Hook = std::function<void(const Options&)>;
    static void Add(Stage stage, Hook hook);
    static void Run(Stage stage, const Options& options);
};
} // namespace pinflow
