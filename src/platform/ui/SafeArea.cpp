/*
 * Maps the screen's safe rectangle into the parent's local space and stores it as anchor fractions
 * on the RectTransform of the same node.
 */
#include "SafeArea.h"

#include "RectTransform.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"

namespace platform
{
void SafeArea::Fit(const UIFrame& parent)
{
    auto* rect = GetComponent<RectTransform>();
    // The parent's size is the divisor below, so an empty parent leaves the anchors as they were.
    if (!rect || parent.rect.width <= 0.0f || parent.rect.height <= 0.0f)
        return;
    const Screen::Rect safe = Screen::SafeArea();
    // The safe area's corners in the parent's own space, then as fractions of the parent's rectangle.
    const Matrix4 toScreen = UILayout::CanvasToScreen(parent.canvas) * parent.toCanvas;
    auto low = UILayout::ScreenToLocal(toScreen, {safe.x, safe.y});
    auto high = UILayout::ScreenToLocal(toScreen, {safe.x + safe.width, safe.y + safe.height});
    if (!low || !high)
        return;
    // Corners are reordered per axis in case the transform flips them. With a parent spanning -500
    // to 500, a safe left edge at -450 gives 50 / 1000 = 0.05.
    const Vector2 min = (glm::min(*low, *high) - parent.rect.Min()) / parent.rect.Size();
    const Vector2 max = (glm::max(*low, *high) - parent.rect.Min()) / parent.rect.Size();
    rect->m_anchorMin = {m_conformX ? min.x : 0.0f, m_conformY ? min.y : 0.0f};
    rect->m_anchorMax = {m_conformX ? max.x : 1.0f, m_conformY ? max.y : 1.0f};
    rect->m_sizeDelta = {0.0f, 0.0f};
    rect->m_anchoredPosition = {0.0f, 0.0f};
}

PLATFORM_COMPONENT(SafeArea, FIELD(m_conformX), FIELD(m_conformY));
} // namespace platform
