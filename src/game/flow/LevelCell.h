#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// One level on the level map: its number, a padlock while it is out of reach, a star when it was won within its
// par time, and a ring on the level the player is up to. Its button plays the level when it is open.
class LevelCell final : public platform::Component
{
  public:
    platform::Weak<platform::Text> m_number;
    platform::Weak<platform::Image> m_background;
    platform::Weak<platform::Node> m_lock;
    platform::Weak<platform::Node> m_star;
    platform::Weak<platform::Node> m_currentMarker;
    platform::Color m_openColor{0.27f, 0.6f, 0.95f, 1.0f};
    platform::Color m_lockedColor{0.32f, 0.34f, 0.42f, 1.0f};

    // Shows level `index` (0-based) in one of its states.
    void Show(int index, bool reached, bool current, bool star);
    int Index() const
    {
        return m_index;
    }
    bool Reached() const
    {
        return m_reached;
    }
    // Target of the cell's button: asks the level map to play the level, unless the press was a scroll.
    void OnPressed();

  private:
    int m_index = -1;
    bool m_reached = false;
};
