#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <string>

namespace VXGameplay
{
// Kit gallery: says which way the last swipe went, wired to a swipe detector's four events. The detector names its
// horizontal events for the side opposite the finger's motion (a swipe to the left fires "right"), so the read-out
// turns them round and tells the page it brings.
class SwipeGalleryReadout final : public platform::Component
{
  public:
    platform::Weak<platform::Text> m_text;

    void SwipedUp()
    {
        Show("up");
    }
    void SwipedDown()
    {
        Show("down");
    }
    void SwipedLeft()
    {
        Show("right, back a page");
    }
    void SwipedRight()
    {
        Show("left, on a page");
    }

  private:
    void Show(const std::string& motion);

    int m_swipes = 0;
};
} // namespace VXGameplay
