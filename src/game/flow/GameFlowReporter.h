#pragma once

#include "platform/scene/Component.h"

#include <string>

// Reports the level loop for headless runs: the `--summary` values and a log line per screen change and level load.
class GameFlowReporter final : public platform::Component
{
  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void Gameplay_LevelComplete();
    void Gameplay_GameOver();
    void Gameplay_FinishedLoading();
    void Gameplay_GameStarted();

    int m_levelCompleteCount = 0;
    int m_gameOverCount = 0;
    std::string m_lastScreen;
};
