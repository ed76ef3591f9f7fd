#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace VXAudio
{
// Starts a sound-list entry looping on the music channel before its first frame. The music switch decides through
// the mixer whether it is heard, so turning music on again later brings it back.
class BackgroundMusic final : public platform::Component
{
  public:
    std::string m_soundListEntry = "MusicMain";

  protected:
    void Start() override;
};
} // namespace VXAudio
