#include "GameRunner.h"

#include "AppHooks.h"
#include "Screenshots.h"

#include "platform/app/DeveloperMode.h"
#include "platform/app/Log.h"
#include "platform/app/RunSummary.h"
#include "platform/data/NodeBuilder.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/Replay.h"
#include "platform/input/WindowEvents.h"
#include "platform/math/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/WindowTarget.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/FrameLimiter.h"
#include "platform/time/Time.h"

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>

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

namespace
{
// Exit codes: data that does not load, and options or replays that cannot be used.
constexpr int EXIT_DATA_ERROR = 1;
constexpr int EXIT_BAD_OPTION = 2;
// Headless runs without a frame limit or a replay play this long.
constexpr double DEMO_SECONDS = 10.0;
// The longest frame a window run feeds the engine, so a stall (a dragged window) does not jump the game ahead.
constexpr double MAX_WINDOW_FRAME_SECONDS = 0.25;

void FitScreenTo(const RenderTarget& target)
{
    PixelRect area = target.GameArea();
    Screen::width = std::max(1, static_cast<int>(area.w));
    Screen::height = std::max(1, static_cast<int>(area.h));
}
} // namespace

int RunGame(const Options& options)
{
    Replay replay;
    bool hasReplay = !options.replayFile.empty();
    std::string error;
    if (hasReplay && !Replay::Load(options.replayFile, options.dt, replay, error))
    {
        std::cerr << "pinflow: " << error << "\n";
        return EXIT_BAD_OPTION;
    }
    std::string scene = StartScene(options);
    if (!SceneManager::CanLoadScene(scene) && !Resources::SceneExists(scene))
    {
        std::cerr << "pinflow: no scene named \"" << scene << "\" in " << Resources::Root() << "/scenes\n";
        return EXIT_BAD_OPTION;
    }
    Screenshots screenshots(options);

    // Targets outlive the engine, so the render system releases its textures while their renderer exists.
    std::unique_ptr<WindowTarget> window;
    std::unique_ptr<OffscreenTarget> offscreen;
    if (!options.headless)
    {
        window = WindowTarget::Open("Pinflow", options.windowWidth, options.windowHeight, error);
        if (!window)
            std::cerr << "pinflow: " << error << "; running the headless demo instead\n";
    }
    const bool windowed = window != nullptr;
    if (!windowed && screenshots.Enabled())
    {
        offscreen = std::make_unique<OffscreenTarget>(options.windowWidth, options.windowHeight);
        if (!offscreen->Valid())
        {
            std::cerr << "pinflow: --screenshot: " << offscreen->Error() << "\n";
            return EXIT_BAD_OPTION;
        }
    }

    int frameLimit = -1;
    if (options.frames)
        frameLimit = *options.frames;
    else if (options.seconds)
        frameLimit = static_cast<int>(std::ceil(*options.seconds / options.dt - 1e-9));
    else if (!hasReplay && !windowed)
        frameLimit = static_cast<int>(std::ceil(DEMO_SECONDS / options.dt));

    RunSummary::Clear();
    int exitCode = 0;
    int frames = 0;
    {
        Engine engine;
        ProjectSettings::Get().ApplyTime();
        Screen::width = options.windowWidth;
        Screen::height = options.windowHeight;
        Random::InitState(options.seed.value_or(0u));
        DeveloperMode::SetEnabled(options.developer);
        RenderTarget* target = windowed ? static_cast<RenderTarget*>(window.get()) : offscreen.get();
        if (target)
        {
            RenderSystem& render = RenderSystem::Get();
            render.SetTarget(target);
            // Headless runs draw only the frames they photograph.
            render.SetDrawEveryFrame(windowed);
        }
        std::unique_ptr<WindowEvents> events;
        if (windowed)
        {
            FitScreenTo(*window);
            events = std::make_unique<WindowEvents>(*window);
            Log::Info("Window opened: " + std::to_string(window->Width()) + "x" + std::to_string(window->Height()) +
                      ", renderer " + window->RendererName() + (window->VSync() ? ", vsync" : ", frame limiter"));
        }
        AppHooks::Run(AppHooks::Stage::EngineCreated, options);

        auto load = SceneManager::LoadScene(scene, LoadSceneMode::Single);
        FrameLimiter limiter;
        float dt = options.dt;
        while (frameLimit < 0 || frames < frameLimit)
        {
            if (windowed)
            {
                events->Pump();
                if (events->QuitRequested())
                {
                    Log::Info("Window closed: quitting");
                    break;
                }
                if (auto paused = events->TakePauseChange())
                {
                    Log::Info(*paused ? "App paused" : "App resumed");
                    engine.SendApplicationPause(*paused);
                }
                // A minimised game shows nothing and waits; time away does not count as play.
                if (events->Minimised())
                {
                    events->WaitForEvent(100);
                    limiter = FrameLimiter();
                    continue;
                }
                FitScreenTo(*window);
            }
            if (hasReplay)
                replay.Feed(frames + 1, &Replay::ResolveTarget);
            Input::SetUnattended(!windowed && (!hasReplay || replay.AllFed()));
            if (offscreen && screenshots.DueAt(frames + 1))
                RenderSystem::Get().RequestFrame();
            engine.Tick(dt);
            ++frames;
            if (frames == 1 && load->failed)
            {
                exitCode = EXIT_DATA_ERROR;
                break;
            }
            if (!Log::FileError().empty())
                break;
            if (target && screenshots.DueAt(frames) && RenderSystem::Get().DrewLastFrame() &&
                !screenshots.Save(*target, frames))
                exitCode = 4;
            if (windowed)
                window->Present();
            AppHooks::Run(AppHooks::Stage::FrameEnded, options);
            if (frameLimit < 0 && hasReplay && !windowed && replay.Finished(frames))
                break;
            if (windowed)
            {
                limiter.SetRate(Time::targetFrameRate > 0 ? Time::targetFrameRate : 60);
                double elapsed = limiter.Wait();
                // Replays keep their fixed step so they play out the same as headless; live play follows the clock.
                if (!hasReplay && elapsed > 0.0)
                    dt = static_cast<float>(std::min(elapsed, MAX_WINDOW_FRAME_SECONDS));
            }
        }
        if (target && screenshots.TakesFinal() && frames > 0 && exitCode != EXIT_DATA_ERROR)
        {
            RenderSystem::Get().DrawNow();
            if (!screenshots.Save(*target, frames))
                exitCode = 4;
        }
        AppHooks::Run(AppHooks::Stage::BeforeQuit, options);
        engine.SendApplicationQuit();
        AppHooks::Run(AppHooks::Stage::AfterQuit, options);
    }
    // Every line of a run that asked for a log file must be in it.
    if (!Log::FileError().empty())
    {
        std::cerr << "pinflow: --log-file: " << Log::FileError() << "; the run stopped\n";
        exitCode = EXIT_BAD_OPTION;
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
} // namespace pinflow
