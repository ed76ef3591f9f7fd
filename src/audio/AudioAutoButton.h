#pragma once

#include "platform/scene/Component.h"

namespace VXAudio
{
// Clicks for every interactive control the player presses: after all per-frame updates of a frame in which the
// primary pointer went down, plays the sound list's AutoButton once on the effects channel when the selected
// control is interactable and not tagged DONT_TRIGGER_AUTO_SOUND_TAG.
class AudioAutoButton final : public platform::Component
{
  public:
    static constexpr const char* DONT_TRIGGER_AUTO_SOUND_TAG = "DontTriggerAutoButtonSound";

  protected:
    void LateUpdate() override;
};
} // namespace VXAudio
