/*
 * Combines a graphic's own settings with what the canvas groups impose: the drawn colour, whether
 * the pointer can hit it, and the canvas found through its RectTransform.
 */
#include "Graphic.h"

#include "CanvasGroup.h"
#include "RectTransform.h"

#include "platform/data/ComponentRegistry.h"

namespace platform
{
uint64_t Graphic::NextDrawId()
{
    // Counting starts at 1, so no graphic gets 0 as its id.
    static uint64_t next = 1;
    return next++;
}

Color Graphic::DrawColor() const
{
    Color c{m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a};
    c.a *= CanvasGroup::AlphaAt(GetNode());
    return c;
}

bool Graphic::IsRaycastable() const
{
    return m_raycastTarget && IsActiveAndEnabled() && GetRectTransform() && CanvasGroup::BlocksRaycastsAt(GetNode());
}

RectTransform* Graphic::GetRectTransform() const
{
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const
{
    RectTransform* rect = GetRectTransform();
    return rect ? rect->GetCanvas() : nullptr;
}

PLATFORM_COMPONENT(Graphic, FIELD(m_color), FIELD(m_raycastTarget));
} // namespace platform
