#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace VXGameplay
{
// Kit gallery: shows one page of rows at a time. A page is a title and the nodes it shows, world rows and
// canvas rows alike; every other page's nodes are hidden. Adding a page is one more entry in `m_pages`.
class KitGalleryPager final : public platform::Component
{
  public:
    struct GalleryPage
    {
        std::string m_title;
        std::vector<platform::Weak<platform::Node>> m_nodes;
    };

    std::vector<GalleryPage> m_pages;
    platform::Weak<platform::Text> m_title; // shows "title (page/pages)"
    int m_current = 0;

    // Wrap around at either end.
    void NextPage()
    {
        ShowPage(m_current + 1);
    }
    void PreviousPage()
    {
        ShowPage(m_current - 1);
    }
    void ShowPage(int index);

  protected:
    void Start() override
    {
        ShowPage(m_current);
    }
};

PLATFORM_RECORD(KitGalleryPager::GalleryPage, FIELD(m_title), FIELD(m_nodes))
} // namespace VXGameplay
