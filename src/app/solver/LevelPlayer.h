#pragma once

#include "MotionProbe.h"
#include "OutcomeWatch.h"

#include "app/CommandLine.h"
#include "platform/math/Math.h"
#include "platform/scene/Engine.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pinflow
{
// How long the player waits, in seconds of game time.
struct PlanTiming
{
    static constexpr float LOAD_CAP = 5.0f;   // for the level to load and come to rest before play
    static constexpr float START_CAP = 1.0f;  // for the play button to start the game
    static constexpr float PULL_CAP = 6.0f;   // for the world to settle before the next pin
    static constexpr float END_CAP = 20.0f;   // for an outcome after the last pin
    static constexpr float RESULT_CAP = 5.0f; // for a result screen to take its NEXT or RETRY press
};

// The game run headless in this process and played through its own input, as a player taps: the start screen's
// play button and the pins by name, at whole frames, exactly as a replay file would feed them.
class LevelPlayer
{
  public:
    struct Tap
    {
        int frame = 0; // the press; the release follows on the next frame
        std::string target;
    };

    // Starts the engine on the main scene with saves kept in memory.
    explicit LevelPlayer(const Options& options);
    ~LevelPlayer();
    LevelPlayer(const LevelPlayer&) = delete;
    LevelPlayer& operator=(const LevelPlayer&) = delete;

    // One frame: queued input, the engine's tick, then the outcome and motion are measured.
    void Tick();
    int Frame() const
    {
        return m_frame;
    }
    float Dt() const
    {
        return m_dt;
    }
    bool Ended() const
    {
        return m_watch.Result() != Outcome::NONE;
    }
    OutcomeWatch& Watch()
    {
        return m_watch;
    }

    // Waits for the next level to load, lets it come to rest and taps the play button. Returns what went wrong, or
    // nothing.
    std::optional<std::string> StartLevel(float loadCapSeconds = PlanTiming::LOAD_CAP);
    // Taps a pin by name and checks that it slides out; returns what went wrong, or nothing.
    std::optional<std::string> Pull(const std::string& pin);
    // Ticks until the world rests (or PULL_CAP passes); false when the level ended first.
    bool WaitForRest();
    // Ticks until `done` holds or `capSeconds` pass; true when it held.
    template <class F> bool TickUntil(F&& done, float capSeconds);

    // Every tap so far, in order.
    const std::vector<Tap>& Taps() const
    {
        return m_taps;
    }
    int PlayFrame() const
    {
        return m_playFrame;
    }

  private:
    // Presses `target` (a UI element or a pin, by name) on the next frame and releases it on the one after;
    // false when nothing of that name can be tapped now.
    bool TapTarget(const std::string& target);
    // Presses NEXT or RETRY on the last level's result screen as soon as it takes the press, and waits for the
    // start screen; returns what went wrong, or nothing (also when no result screen is up).
    std::optional<std::string> LeaveResultScreen();
    bool Healthy() const;

    std::unique_ptr<platform::Engine> m_engine;
    std::shared_ptr<platform::SceneOperation> m_load;
    OutcomeWatch m_watch;
    MotionProbe m_motion;
    float m_dt;
    int m_frame = 0;
    int m_playFrame = 0;
    std::optional<platform::Vector2> m_pressAt;
    std::optional<platform::Vector2> m_releaseAt;
    std::vector<Tap> m_taps;
};

// The pins of the solution the level in play names (Level::m_solution), in pull order; `scene` gets the level's
// name. Empty when no level is in play or it names none.
std::vector<std::string> SolutionOfLevel(std::string& scene);

template <class F> bool LevelPlayer::TickUntil(F&& done, float capSeconds)
{
    const int cap = m_frame + static_cast<int>(capSeconds / m_dt + 0.5f);
    while (!done())
    {
        if (m_frame >= cap || !Healthy())
            return false;
        Tick();
    }
    return true;
}
} // namespace pinflow
