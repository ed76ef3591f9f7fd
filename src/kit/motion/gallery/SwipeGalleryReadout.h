#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <string>

namespace VXGameplay
{
// Kit gallery: names the last swipe event a swipe detector fired, wired to its four events.
class SwipeGalleryReadout final : public platform::Component
{
  public:
    platform::Weak<platform::Text> m_text;

    void SwipedUp()
    {
        Show("m_onSwipeUp");
    }
    void SwipedDown()
    {
        Show("m_onSwipeDown");
    }
    void SwipedLeft()
    {
        Show("m_onSwipeLeft");
    }
    void SwipedRight()
    {
        Show("m_onSwipeRight");
    }

  private:
    void Show(const std::string& event);

    int m_swipes = 0;
};
} // namespace VXGameplay
