#include "GameRunner.h"

#include "AppHooks.h"
#include "platform/app/Log.h"
#include "platform/app/RunSummary.h"
#include "platform/data/NodeBuilder.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/Replay.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <cmath>
#include <cstdio>
#include <iostream>

namespace pinflow
{
using namespace platform;

static std::string StartScene(const Options& options)
{
    if (!options.scene.empty())
        return options.scene;
    const auto& scenes = ProjectSettings::Get().scenes;
    return scenes.empty() ? std::string("MainScene") : scenes.front();
}

int RunGame(const Options& options)
{
    Replay replay;
    bool hasReplay = !options.replayFile.empty();
    std::string error;
    if (hasReplay && !Replay::Load(options.replayFile, options.dt, replay, error))
    {
        std::cerr << "pinflow: " << error << "\n";
        return 2;
    }
    std::string scene = StartScene(options);
    if (!SceneManager::CanLoadScene(scene) && !Resources::SceneExists(scene))
    {
        std::cerr << "pinflow: no scene named \"" << scene << "\" in " << Resources::Root() << "/scenes\n";
        return 2;
    }

    int frameLimit = -1;
    if (options.frames)
        frameLimit = *options.frames;
    else if (options.seconds)
        frameLimit = static_cast<int>(std::ceil(*options.seconds / options.dt - 1e-9));
    else if (!hasReplay)
        frameLimit = static_cast<int>(std::ceil(10.0 / options.dt));  // the headless demo

    RunSummary::Clear();
    int exitCode = 0;
    int frames = 0;
    {
        Engine engine;
        ProjectSettings::Get().ApplyTime();
        Screen::width = options.windowWidth;
        Screen::height = options.windowHeight;
        Random::InitState(options.seed.value_or(0u));
        AppHooks::Run(AppHooks::Stage::EngineCreated, options);

        auto load = SceneManager::LoadScene(scene, LoadSceneMode::Single);
        while (frameLimit < 0 || frames < frameLimit)
        {
            if (hasReplay)
                replay.Feed(frames + 1, &Replay::ResolveTarget);
            engine.Tick(options.dt);
            ++frames;
            if (frames == 1 && load->failed)
            {
                exitCode = 3;
                break;
            }
            AppHooks::Run(AppHooks::Stage::FrameEnded, options);
            if (frameLimit < 0 && hasReplay && replay.Finished(frames))
                break;
        }
        AppHooks::Run(AppHooks::Stage::BeforeQuit, options);
        engine.SendApplicationQuit();
        AppHooks::Run(AppHooks::Stage::AfterQuit, options);
    }
    if (options.summary)
    {
        Json line = Json::object();
        line["frames"] = frames;
        line["scene"] = scene;
        for (auto it = RunSummary::Values().begin(); it != RunSummary::Values().end(); ++it)
            line[it.key()] = it.value();
        std::cout << line.dump() << std::endl;
    }
    return exitCode;
}

int RunValidation(const Options& options)
{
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
}  // namespace pinflow
