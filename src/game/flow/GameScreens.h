#pragma once

#include "Screen.h"

// The start screen: its start button begins play.
class StartScreen final : public VXUserInterface::Screen
{
  public:
    void StartGame();
};

// The in-level overlay.
class GameScreen final : public VXUserInterface::Screen
{
};

// Shown after a won level; gives way to the start screen once the next level has loaded.
class LevelCompleteScreen final : public VXUserInterface::Screen
{
  public:
    void ResetGame();

  protected:
    void Awake() override; // listens for the next level's load while it lives

  private:
    void Gameplay_FinishedLoading();
};

// Shown after a lost level; its creation cleans and rebuilds the level, then it gives way to the start screen.
class GameOverScreen final : public VXUserInterface::Screen
{
  public:
    void ResetGame();

  protected:
    void Awake() override; // listens for the next level's load while it lives

  private:
    void Gameplay_FinishedLoading();
};

// A level picker nothing in the game opens yet.
class LevelSelectScreen final : public VXUserInterface::Screen
{
};
