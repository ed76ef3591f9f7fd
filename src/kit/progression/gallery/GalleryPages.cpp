/*
 * Activates the chosen page's node and deactivates the rest, beginning with the start page on
 * Awake.
 */
#include "GalleryPages.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
PLATFORM_COMPONENT(GalleryPages, field("m_pages", &GalleryPages::m_pages),
                   field("m_startPage", &GalleryPages::m_startPage), method("Show", &GalleryPages::Show))

void GalleryPages::Awake() { Show(m_startPage); }

void GalleryPages::Show(std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(m_pages.size()))
    {
        platform::Log::Error("GalleryPages on '" + GetNode().Path() + "': there is no page " + std::to_string(index));
        return;
    }
    // An entry whose node is gone is skipped, so choosing that entry hides the other pages and
    // shows nothing.
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (platform::Node* page = m_pages[i].Get())
            page->SetActive(static_cast<std::int32_t>(i) == index);
}
}  // namespace VXGameplay
