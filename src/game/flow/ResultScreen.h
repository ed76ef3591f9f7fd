#pragma once

#include "Screen.h"

#include "platform/routines/Routine.h"

#include <string>

// The base of the two end-of-level screens. It stays up for at least `m_minimumSeconds` of real time and then gives
// way to the start screen once the level behind it has loaded and the player has pressed its button; when no one is
// there to press it (an unattended headless run), loaded and the minimum time are enough.
class ResultScreen : public VXUserInterface::Screen
{
  public:
    ~ResultScreen() override = 0;

    float m_minimumSeconds = 1.0f;
    std::string m_sound; // sound-list entry played as the screen appears, the music ducked under it

    // Target of the screen's button (NEXT, RETRY): the player is done with the screen.
    void OnContinuePressed();
    // Replaces the screen with the start screen at once.
    void ResetGame();

    bool LevelLoaded() const
    {
        return m_levelLoaded;
    }
    bool MinimumShown() const
    {
        return m_minimumShown;
    }
    bool ContinuePressed() const
    {
        return m_continuePressed;
    }

  protected:
    void Awake() override;  // listens for FinishedLoadingEvent while it lives and starts the minimum time
    void Start() override;  // plays the screen's sound
    void Update() override; // an unattended run goes on without a press

  private:
    void Gameplay_FinishedLoading();
    platform::Routine MinimumTimeRoutine();
    void LeaveWhenReady();

    bool m_levelLoaded = false;
    bool m_minimumShown = false;
    bool m_continuePressed = false;
    bool m_left = false;
    bool m_waitingLogged = false;
};
