#pragma once

#include "CommandLine.h"
#include "Screenshots.h"

#include "platform/input/Replay.h"
#include "platform/time/FrameLimiter.h"

#include <memory>
#include <string>

namespace platform
{
class Engine;
class OffscreenTarget;
class RenderTarget;
class WindowEvents;
class WindowTarget;
struct SceneOperation;
} // namespace platform

namespace pinflow
{
// One run of the game, in the stages the frame loop calls: Start once, Frame until it returns false, then Finish.
// Everything the frames use lives here, so the loop can be handed to a host that calls the frames after the
// caller has returned (the browser).
class GameSession
{
  public:
    explicit GameSession(const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reads the replay, opens the window or the offscreen target, creates the engine and requests the start
    // scene. False when the run cannot start; ExitCode() says why.
    bool Start();
    // Runs one frame; false when the run is over.
    bool Frame();
    // Takes the final screenshot, quits the engine, closes the window and prints the summary.
    void Finish();
    // The host stopped calling frames (a hidden page) or called them again: the app is paused or resumed.
    void Suspend(bool suspended);

    int ExitCode() const
    {
        return m_exitCode;
    }

  private:
    void HandOnPause(bool paused);

    Options m_options;
    platform::Replay m_replay;
    bool m_hasReplay = false;
    std::string m_scene;
    Screenshots m_screenshots;
    // Targets outlive the engine, so the render system releases its textures while their renderer exists.
    std::unique_ptr<platform::WindowTarget> m_window;
    std::unique_ptr<platform::OffscreenTarget> m_offscreen;
    bool m_windowed = false;
    platform::RenderTarget* m_target = nullptr;
    std::unique_ptr<platform::Engine> m_engine;
    std::unique_ptr<platform::WindowEvents> m_events;
    std::shared_ptr<platform::SceneOperation> m_load;
    platform::FrameLimiter m_limiter;
    float m_dt = 0.0f;
    int m_frameLimit = -1;
    int m_frames = 0;
    int m_exitCode = 0;
    bool m_suspended = false;
    bool m_finished = false;
};
} // namespace pinflow
