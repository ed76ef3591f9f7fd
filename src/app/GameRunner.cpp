/*
 * Runs one game session through the main loop, or checks the game's data without playing, and
 * gives the exit code of either.
 */
#include "GameRunner.h"

#include "AppHooks.h"
#include "GameSession.h"

#include "platform/app/MainLoop.h"
#include "platform/data/NodeBuilder.h"
#include "platform/data/Resources.h"
#include "platform/scene/Engine.h"

#include <iostream>
#include <memory>

namespace pinflow
{
using namespace platform;

int RunGame(const Options& options)
{
    // Shared with the loop's callbacks, which may outlive this call (the browser calls frames after main returns).
    auto session = std::make_shared<GameSession>(options);
    // A failed start has already printed its reason and chosen its code, so the loop is not
    // entered.
    if (!session->Start())
        return session->ExitCode();
    MainLoop::Run({[session] { return session->Frame(); }, [session] { session->Finish(); },
                   [session](bool suspended) { session->Suspend(suspended); }});
    // When the loop returns before the run has ended, the session's final code is not known yet,
    // so 0 is returned.
    return MainLoop::ReturnsBeforeEnd() ? 0 : session->ExitCode();
}

int RunValidation(const Options& options)
{
    // The engine and its hooks come before the validation, which builds the data.
    Engine engine;
    AppHooks::Run(AppHooks::Stage::EngineCreated, options);
    auto problems = NodeBuilder::ValidateAll();
    for (const auto& p : problems)
        std::cout << p << "\n";
    if (problems.empty())
    {
        std::cout << "validation passed: " << Resources::ListScenes().size() << " scenes, "
                  << Resources::ListTemplates().size() << " templates, " << Resources::ListAssets().size()
                  << " data assets\n";
        return 0;
    }
    std::cout << problems.size() << " problem(s) found\n";
    return 1;
}
} // namespace pinflow
