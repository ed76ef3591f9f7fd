/*
 * Keeps a list of callbacks for the stages of a run and calls a stage's list in the order it was
 * filled.
 */
#include "AppHooks.h"

#include <map>
#include <vector>

namespace pinflow
{
namespace
{
std::map<AppHooks::Stage, std::vector<AppHooks::Hook>>& Hooks()
{
    // Built on first use, so adding a hook never finds the map missing.
    static std::map<AppHooks::Stage, std::vector<AppHooks::Hook>> hooks;
    return hooks;
}
} // namespace

void AppHooks::Add(Stage stage, Hook hook)
{
    Hooks()[stage].push_back(std::move(hook));
}

void AppHooks::Run(Stage stage, const Options& options)
{
    for (auto& hook : Hooks()[stage])
        hook(options);
}
} // namespace pinflow
