#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace VXGameplay
{
// Kit gallery: shows one page of the gallery at a time (the motion rows, the progression rows...).
class GalleryPages final : public platform::Component
{
public:
    std::vector<platform::Weak<platform::Node>> m_pages;
    std::int32_t m_startPage = 0;

    // Shows page `index` and hides the others; an index outside the list is logged and changes nothing.
    void Show(std::int32_t index);

protected:
    void Awake() override;
};
}  // namespace VXGameplay
