#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform
{
class Node;
}

namespace VXGameplay
{
// One on/off toggle for all audio: shows m_on while music is enabled and m_off otherwise; pressing it sets both
// switches to the opposite of the music switch.
class SoundToggleWidget final : public platform::Component
{
  public:
    platform::Weak<platform::Node> m_on;
    platform::Weak<platform::Node> m_off;

    // Button target.
    void OnMusicTooglePressed();

  protected:
    void Start() override;

  private:
    void ShowState();
};
} // namespace VXGameplay
