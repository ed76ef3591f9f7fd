#pragma once

#include "kit/motion/TimerWidget.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <vector>

namespace VXGameplay
{
// Kit gallery: runs a countdown with actions at chosen seconds, over and over, naming each action as it fires.
class TimerGalleryRow final : public platform::Component
{
  public:
    platform::Weak<TimerWidget> m_timer;
    platform::Weak<platform::Text> m_status;
    float m_seconds = 10.0f;
    std::vector<int> m_actionTimes{7, 3};

    // A time action's target: names the second it fired at.
    void ShowActionTime();

  protected:
    void OnEnable() override; // starts a fresh countdown

  private:
    void StartRound();
    void RoundFinished();

    int m_round = 0;
};
} // namespace VXGameplay
