#pragma once

#include "platform/scene/Delegate.h"

#include <string>
#include <vector>

namespace pinflow
{
enum class Outcome
{
    NONE,
    WON,
    LOST
};
const char* OutcomeName(Outcome outcome);

// Listens to the game's events and tells how the level in play ended: the level-complete sequence is a win, a
// failure sequence (input switched off without the level completing) a loss. The first of them counts, and only
// once a level has loaded: what the last level does on its way out belongs to it.
class OutcomeWatch
{
  public:
    OutcomeWatch();
    OutcomeWatch(const OutcomeWatch&) = delete;
    OutcomeWatch& operator=(const OutcomeWatch&) = delete;

    // Settles what the events since the last call mean; call once after each frame.
    void EndFrame();
    Outcome Result() const
    {
        return m_outcome;
    }
    const std::string& Cause() const
    {
        return m_cause;
    }
    bool Started() const
    {
        return m_started;
    }
    bool Loaded() const
    {
        return m_loaded;
    }
    // Forgets the outcome, for the next level of a run; events count again once it has loaded.
    void Reset();

  private:
    void Gameplay_DisableInput();
    void Gameplay_LevelComplete();
    void Gameplay_GameOver();
    void Gameplay_GameStarted();
    void Gameplay_FinishedLoading();

    Outcome m_outcome = Outcome::NONE;
    std::string m_cause;
    bool m_inputDisabled = false;
    bool m_started = false;
    bool m_loaded = false;
    // The game's events, heard while the watch lives.
    std::vector<platform::Connection> m_connections;
};
} // namespace pinflow
