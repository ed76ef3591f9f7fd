#pragma once

#include <string>

namespace pinflow
{
enum class Outcome
{
    NONE,
    WON,
    LOST
};
const char* OutcomeName(Outcome outcome);

// Tells how the level in play ended, as the game manager decided it (the first sequence started wins; a loss
// names its cause), and when the level has loaded and play has begun. After Reset() it waits for the next level to
// load: what the last level does on its way out belongs to it.
class OutcomeWatch
{
  public:
    OutcomeWatch();
    ~OutcomeWatch();
    OutcomeWatch(const OutcomeWatch&) = delete;
    OutcomeWatch& operator=(const OutcomeWatch&) = delete;

    // Reads the level's outcome; call once after each frame.
    void EndFrame();
    Outcome Result() const
    {
        return m_outcome;
    }
    // "BURNED", "CAUGHT"... for a loss; empty otherwise.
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
    // Forgets the outcome, for the next level of a run.
    void Reset();

  private:
    void Gameplay_GameStarted();
    void Gameplay_FinishedLoading();

    Outcome m_outcome = Outcome::NONE;
    std::string m_cause;
    bool m_started = false;
    bool m_loaded = false;
};
} // namespace pinflow
