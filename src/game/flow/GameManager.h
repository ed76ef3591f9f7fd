#pragma once

#include "LevelOutcome.h"

#include "core/SceneSingleton.h"
#include "platform/ui/Canvas.h"

#include <cstdint>
#include <string>

class Level;

// Drives the level loop: start screen over the current level, play, and the two ends of a level. Each level instance
// (a level built, or the same level rebuilt) has one outcome: the first end sequence that starts in it decides it,
// and every later request to end it is ignored.
class GameManager final : public VXCore::SceneSingleton<GameManager>
{
  public:
    static constexpr float GAME_OVER_DELAY = 1.0f;
    static constexpr float GAME_COMPLETE_DELAY = 3.0f;

    platform::Weak<platform::Canvas> m_canvas;
    std::int64_t m_levelCompleteCoins = 10; // paid into the bank for every won level

    void GenerateScenario();
    void StartGame();
    // The level-complete sequence; true when this call decided the level, false when its outcome was held already.
    bool StartDelayedLevelComplete();
    // The failure sequence for a death of the friendly character; true when this call decided the level.
    bool StartDelayedGameOver(DeathCause cause);
    void FailedScenario();
    void CleanScenario();
    void SetLevelComplete();
    // Builds the level in play again from its start, as a loss does, but counts no loss (no failed stage, no
    // GameOver); play goes on in the rebuilt level at once. Ignored unless a level is in play.
    void RestartLevel();
    // Between the start of play and the first step of a level's end (or a restart).
    bool IsPlaying() const
    {
        return m_playing;
    }
    // Coins the last won level paid into the bank.
    std::int64_t LastLevelReward() const
    {
        return m_lastLevelReward;
    }
    // Plays level `index` from the level map: it is built in place of the level shown now. A win in it leads to
    // the level after it, until the furthest level reached is in play again; the stored level counter stays.
    void PlayLevel(int index);
    // The level index being played or built: the one chosen on the level map, else the stored counter's.
    int LevelInPlay() const
    {
        return m_currentScenarioGenerated;
    }
    void RegisterLevel(Level* level);
    Level* GetLevel() const;
    int CurrentScenarioGenerated() const
    {
        return m_currentScenarioGenerated;
    }
    // The outcome of the level instance being played; none until an end sequence starts.
    const LevelOutcome& Outcome() const
    {
        return m_outcome;
    }
    // The outcome most recently decided, kept while the next level instance is built and played: what the end screen
    // of the level just played shows.
    const LevelOutcome& LastOutcome() const
    {
        return m_lastOutcome;
    }
    // Counts the level instances requested so far; a sequence belongs to the instance it was started in.
    int LevelInstance() const
    {
        return m_levelInstance;
    }

  protected:
    void Init() override;

  private:
    // Holds `outcome` for the current instance unless one is held; logs the request that came too late.
    bool Decide(const LevelOutcome& outcome);
    // Whether the instance a sequence was started for is still the one being played; logs when it is not.
    bool StillPlaying(int levelInstance, const char* sequence) const;
    platform::Routine LevelCompleteRoutine(int levelInstance);
    platform::Routine GameOverRoutine(int levelInstance);
    void FinishedLoading_callback();
    void FinishedCleaning_callback();
    void Gameplay_DisableInput();
    void PayLevelReward();
    int LevelToBuild() const;
    void LevelFailedToLoad(const std::string& error);

    void AdvanceLevel();

    int m_currentScenarioGenerated = -1;
    int m_chosenLevel = -1; // a level before the furthest one reached, picked on the level map
    bool m_playing = false;
    bool m_restarting = false; // play resumes by itself once the rebuilt level has loaded
    std::int64_t m_lastLevelReward = 0;
    platform::Weak<Level> m_level;
    LevelOutcome m_outcome;
    LevelOutcome m_lastOutcome;
    int m_levelInstance = 0;
    // A level whose scenes failed to load this session is played as another one; the stored counter stays.
    int m_brokenLevel = -1;
    int m_standInLevel = -1;
};
