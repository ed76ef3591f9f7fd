#include "GameSession.h"

#include "AppHooks.h"

#include "platform/app/DeveloperMode.h"
#include "platform/app/Log.h"
#include "platform/app/MainLoop.h"
#include "platform/app/RunSummary.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/WindowEvents.h"
#include "platform/math/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/WindowTarget.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <algorithm>

#include <cmath>
#include <iostream>

namespace pinflow
{
using namespace platform;

namespace
{
// Exit codes: data that does not load, and options or replays that cannot be used.
constexpr int EXIT_DATA_ERROR = 1;
constexpr int EXIT_BAD_OPTION = 2;
// A screenshot that could not be written: the run itself went fine, so scripts can tell the two apart.
constexpr int EXIT_SCREENSHOT_FAILED = 4;
// Headless runs without a frame limit or a replay play this long.
constexpr double DEMO_SECONDS = 10.0;
// The longest frame a window run feeds the engine, so a stall (a dragged window) does not jump the game ahead.
constexpr double MAX_WINDOW_FRAME_SECONDS = 0.25;
// A minimised window checks for events this often (milliseconds): rare enough to idle, soon enough to wake.
constexpr int MINIMISED_WAIT_MS = 100;
// The pace of a window run when the game asks for none.
constexpr int DEFAULT_FRAME_RATE = 60;
// A run of whole seconds at the step size is that many frames, not one more from rounding.
constexpr double FRAME_COUNT_ROUNDING = 1e-9;

std::string StartScene(const Options& options)
{
    if (!options.scene.empty())
        return options.scene;
    const auto& scenes = ProjectSettings::Get().scenes;
    return scenes.empty() ? std::string("MainScene") : scenes.front();
}

void FitScreenTo(const RenderTarget& target)
{
    PixelRect area = target.GameArea();
    Screen::width = std::max(1, static_cast<int>(area.w));
    Screen::height = std::max(1, static_cast<int>(area.h));
}
} // namespace

GameSession::GameSession(const Options& options) : m_options(options), m_screenshots(options), m_dt(options.dt)
{
}

GameSession::~GameSession()
{
    Finish();
}

bool GameSession::Start()
{
    m_hasReplay = !m_options.replayFile.empty();
    std::string error;
    if (m_hasReplay && !Replay::Load(m_options.replayFile, m_options.dt, m_replay, error))
    {
        std::cerr << "pinflow: " << error << "\n";
        m_exitCode = EXIT_BAD_OPTION;
        return false;
    }
    m_scene = StartScene(m_options);
    if (!SceneManager::CanLoadScene(m_scene) && !Resources::SceneExists(m_scene))
    {
        std::cerr << "pinflow: no scene named \"" << m_scene << "\" in " << Resources::Root() << "/scenes\n";
        m_exitCode = EXIT_BAD_OPTION;
        return false;
    }

    if (!m_options.headless)
    {
        m_window = WindowTarget::Open("Pinflow", m_options.windowWidth, m_options.windowHeight, error);
        if (!m_window)
            std::cerr << "pinflow: " << error << "; running the headless demo instead\n";
    }
    m_windowed = m_window != nullptr;
    if (!m_windowed && m_screenshots.Enabled())
    {
        m_offscreen = std::make_unique<OffscreenTarget>(m_options.windowWidth, m_options.windowHeight);
        if (!m_offscreen->Valid())
        {
            std::cerr << "pinflow: --screenshot: " << m_offscreen->Error() << "\n";
            m_exitCode = EXIT_BAD_OPTION;
            return false;
        }
    }

    if (m_options.frames)
        m_frameLimit = *m_options.frames;
    else if (m_options.seconds)
        m_frameLimit = static_cast<int>(std::ceil(*m_options.seconds / m_options.dt - FRAME_COUNT_ROUNDING));
    else if (!m_hasReplay && !m_windowed)
        m_frameLimit = static_cast<int>(std::ceil(DEMO_SECONDS / m_options.dt));

    RunSummary::Clear();
    m_engine = std::make_unique<Engine>();
    ProjectSettings::Get().ApplyTime();
    Screen::width = m_options.windowWidth;
    Screen::height = m_options.windowHeight;
    Random::InitState(m_options.seed.value_or(0u));
    DeveloperMode::SetEnabled(m_options.developer);
    m_target = m_windowed ? static_cast<RenderTarget*>(m_window.get()) : m_offscreen.get();
    if (m_target)
    {
        RenderSystem& render = RenderSystem::Get();
        render.SetTarget(m_target);
        // Headless runs draw only the frames they photograph.
        render.SetDrawEveryFrame(m_windowed);
        render.SetCaching(m_options.drawCache);
    }
    if (m_windowed)
    {
        FitScreenTo(*m_window);
        m_events = std::make_unique<WindowEvents>(*m_window);
        Log::Info("Window opened: " + std::to_string(m_window->Width()) + "x" + std::to_string(m_window->Height()) +
                  ", renderer " + m_window->RendererName() + (m_window->VSync() ? ", vsync" : ", frame limiter"));
    }
    AppHooks::Run(AppHooks::Stage::EngineCreated, m_options);

    m_load = SceneManager::LoadScene(m_scene, LoadSceneMode::Single);
    return true;
}

void GameSession::HandOnPause(bool paused)
{
    Log::Info(paused ? "App paused" : "App resumed");
    m_engine->SendApplicationPause(paused);
}

bool GameSession::Frame()
{
    if (m_frameLimit >= 0 && m_frames >= m_frameLimit)
        return false;
    if (m_windowed)
    {
        m_events->Pump();
        if (m_events->QuitRequested())
        {
            Log::Info("Window closed: quitting");
            return false;
        }
        // While the host has the app suspended, it was told of the pause already.
        if (auto paused = m_events->TakePauseChange(); paused && !m_suspended)
            HandOnPause(*paused);
        // A minimised game shows nothing and waits; time away does not count as play.
        if (m_events->Minimised())
        {
            if (!MainLoop::HostPacesFrames())
                m_events->WaitForEvent(MINIMISED_WAIT_MS);
            m_limiter = FrameLimiter();
            return true;
        }
        FitScreenTo(*m_window);
    }
    if (m_hasReplay)
        m_replay.Feed(m_frames + 1, &Replay::ResolveTarget);
    Input::SetUnattended(!m_windowed && (!m_hasReplay || m_replay.AllFed()));
    if (m_offscreen && m_screenshots.DueAt(m_frames + 1))
        RenderSystem::Get().RequestFrame();
    m_engine->Tick(m_dt);
    ++m_frames;
    if (m_frames == 1 && m_load->failed)
    {
        m_exitCode = EXIT_DATA_ERROR;
        return false;
    }
    if (!Log::FileError().empty())
        return false;
    if (m_target && m_screenshots.DueAt(m_frames) && RenderSystem::Get().DrewLastFrame() &&
        !m_screenshots.Save(*m_target, m_frames))
        m_exitCode = EXIT_SCREENSHOT_FAILED;
    if (m_windowed)
        m_window->Present();
    AppHooks::Run(AppHooks::Stage::FrameEnded, m_options);
    if (m_frameLimit < 0 && m_hasReplay && !m_windowed && m_replay.Finished(m_frames))
        return false;
    if (m_windowed)
    {
        m_limiter.SetRate(Time::targetFrameRate > 0 ? Time::targetFrameRate : DEFAULT_FRAME_RATE);
        double elapsed = MainLoop::HostPacesFrames() ? m_limiter.Measure() : m_limiter.Wait();
        // Replays keep their fixed step so they play out the same as headless; live play follows the clock.
        if (!m_hasReplay && elapsed > 0.0)
            m_dt = static_cast<float>(std::min(elapsed, MAX_WINDOW_FRAME_SECONDS));
    }
    return true;
}

void GameSession::Suspend(bool suspended)
{
    if (!m_engine || suspended == m_suspended)
        return;
    m_suspended = suspended;
    // The window's own pause state decides while frames run; a suspension pauses whatever it was.
    const bool windowPaused = m_events && m_events->Paused();
    if (!windowPaused)
        HandOnPause(suspended);
    // Time away does not count as play.
    if (!suspended)
        m_limiter = FrameLimiter();
}

void GameSession::Finish()
{
    if (m_finished || !m_engine)
        return;
    m_finished = true;
    if (m_target && m_screenshots.TakesFinal() && m_frames > 0 && m_exitCode != EXIT_DATA_ERROR)
    {
        RenderSystem::Get().DrawNow();
        if (!m_screenshots.Save(*m_target, m_frames))
            m_exitCode = EXIT_SCREENSHOT_FAILED;
    }
    // Every screenshot is on disk before the run reports how it went.
    if (!m_screenshots.Finish())
        m_exitCode = EXIT_SCREENSHOT_FAILED;
    AppHooks::Run(AppHooks::Stage::BeforeQuit, m_options);
    m_engine->SendApplicationQuit();
    AppHooks::Run(AppHooks::Stage::AfterQuit, m_options);
    m_load.reset();
    m_events.reset();
    m_engine.reset();
    // Every line of a run that asked for a log file must be in it.
    if (!Log::FileError().empty())
    {
        std::cerr << "pinflow: --log-file: " << Log::FileError() << "; the run stopped\n";
        m_exitCode = EXIT_BAD_OPTION;
    }
    if (m_options.summary)
    {
        Json line = Json::object();
        line["frames"] = m_frames;
        line["scene"] = m_scene;
        for (auto it = RunSummary::Values().begin(); it != RunSummary::Values().end(); ++it)
            line[it.key()] = it.value();
        std::cout << line.dump() << std::endl;
    }
}
} // namespace pinflow
