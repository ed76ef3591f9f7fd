#pragma once

#include "core/SceneSingleton.h"
#include "platform/ui/Canvas.h"

#include <string>

class Level;

// Drives the level loop: start screen over the current level, play, and the two ends of a level.
class GameManager final : public VXCore::SceneSingleton<GameManager>
{
  public:
    static constexpr float GAME_OVER_DELAY = 1.0f;
    static constexpr float GAME_COMPLETE_DELAY = 3.0f;

    platform::Weak<platform::Canvas> m_canvas;

    void GenerateScenario();
    void StartGame();
    void StartDelayedLevelComplete();
    void FailedScenario();
    void CleanScenario();
    void SetLevelComplete();
    void RegisterLevel(Level* level);
    Level* GetLevel() const;
    int CurrentScenarioGenerated() const
    {
        return m_currentScenarioGenerated;
    }

  protected:
    void Init() override;

  private:
    platform::Routine LevelCompleteRoutine();
    void FinishedLoading_callback();
    void FinishedCleaning_callback();
    int LevelToBuild() const;
    void LevelFailedToLoad(const std::string& error);

    int m_currentScenarioGenerated = -1;
    platform::Weak<Level> m_level;
    // A level whose scenes failed to load this session is played as another one; the stored counter stays.
    int m_brokenLevel = -1;
    int m_standInLevel = -1;
};
