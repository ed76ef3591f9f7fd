#include "SwipeGalleryReadout.h"

#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
void SwipeGalleryReadout::Show(const std::string& event)
{
    ++m_swipes;
    if (platform::Text* text = m_text.Get())
        text->SetText("Swipe " + std::to_string(m_swipes) + ": " + event);
}

PLATFORM_COMPONENT(SwipeGalleryReadout, FIELD(m_text), method("SwipedUp", &SwipeGalleryReadout::SwipedUp),
                   method("SwipedDown", &SwipeGalleryReadout::SwipedDown),
                   method("SwipedLeft", &SwipeGalleryReadout::SwipedLeft),
                   method("SwipedRight", &SwipeGalleryReadout::SwipedRight));
} // namespace VXGameplay
