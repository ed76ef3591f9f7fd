/*
 * Switches between groups of nodes so that one page is active, and writes its title and position
 * into a text. Start and both step methods go through ShowPage, which stores the wrapped index
 * that the next step counts from.
 */
#include "KitGalleryPager.h"

#include "platform/scene/Node.h"

namespace VXGameplay
{
void KitGalleryPager::ShowPage(int index)
{
    // Returning here also avoids a remainder by zero below.
    const int count = static_cast<int>(m_pages.size());
    if (count == 0)
        return;
    // The remainder keeps the sign of index, hence the added count: with 3 pages, -1 becomes 2 and
    // 3 becomes 0.
    m_current = ((index % count) + count) % count;
    // Hide first, then show, so a node on several pages stays shown when one of them is current.
    for (int i = 0; i < count; ++i)
        if (i != m_current)
            for (const auto& node : m_pages[static_cast<size_t>(i)].m_nodes)
                if (node)
                    node->SetActive(false);
    const GalleryPage& page = m_pages[static_cast<size_t>(m_current)];
    for (const auto& node : page.m_nodes)
        if (node)
            node->SetActive(true);
    if (platform::Text* title = m_title.Get())
        title->SetText(page.m_title + " (" + std::to_string(m_current + 1) + "/" + std::to_string(count) + ")");
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::KitGalleryPager, FIELD(m_pages), FIELD(m_title), FIELD(m_current),
                   method("NextPage", &Self::NextPage), method("PreviousPage", &Self::PreviousPage),
                   method("ShowPage", &Self::ShowPage))
