#pragma once

#include "ResultScreen.h"
#include "Screen.h"

// The start screen: its start button begins play.
class StartScreen final : public VXUserInterface::Screen
{
  public:
    void StartGame();
    // Target of the levels button: the level map.
    void OpenLevelSelect();
};

// The in-level overlay: the bar with the level, the coins, restart and settings.
class GameScreen final : public VXUserInterface::Screen
{
  public:
    // Target of the restart button: the level is built again from the start, no loss counted.
    void OnRestartPressed();
};

// Shown after a won level, over the next level as it loads; NEXT (or an unattended run) leads to the start screen.
class LevelCompleteScreen final : public ResultScreen
{
};

// Shown after a lost level; its creation cleans and rebuilds the level, and RETRY leads to the start screen.
class GameOverScreen final : public ResultScreen
{
  protected:
    void Awake() override;
};
