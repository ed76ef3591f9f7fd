/*
 * Counts swipes and writes the number with the motion's name to the text; the count rises even
 * when no text is set, so later numbers stay true.
 */
#include "SwipeGalleryReadout.h"

#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
void SwipeGalleryReadout::Show(const std::string& motion)
{
    ++m_swipes;
    if (platform::Text* text = m_text.Get())
        text->SetText("Swipe " + std::to_string(m_swipes) + ": " + motion);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::SwipeGalleryReadout, FIELD(m_text), method("SwipedUp", &Self::SwipedUp),
                   method("SwipedDown", &Self::SwipedDown), method("SwipedLeft", &Self::SwipedLeft),
                   method("SwipedRight", &Self::SwipedRight))
