#pragma once

#include "platform/scene/Component.h"

class PointingHand;

// On the first level of a fresh save (no level won yet), the pointing hand shows the player the pin to pull first,
// the first pin of the level's solution, from the start of play until a pin is pulled; a restart shows it again.
class FirstLevelHint final : public platform::Component
{
  public:
    platform::Weak<PointingHand> m_hand;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Gameplay_GameStarted();
    void PointAtFirstPin();
};
