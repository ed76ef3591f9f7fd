#pragma once

#include "platform/scene/Component.h"

// Holds the game's world still while a pop-up is open or the app is paused (window hidden or out of focus): the
// time scale goes to 0, so physics, the fluid and every routine on scaled time stop, while the UI, on real time,
// goes on. When the last reason ends the world goes on at the time scale it had.
class WorldPause final : public platform::Component
{
  public:
    bool IsHolding() const
    {
        return m_holding;
    }

  protected:
    void Awake() override; // follows the open pop-ups from now on
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    void PopUps_CountChanged(int count);
    void Apply();

    bool m_popUpOpen = false;
    bool m_appPaused = false;
    bool m_holding = false;
    float m_heldTimeScale = 1.0f;
};
