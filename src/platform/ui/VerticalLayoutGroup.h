#pragma once

#include "TextAnchor.h"
#include "UIRect.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"

#include <vector>

namespace platform
{
class RectTransform;

// Insets from the four edges of a rectangle, in canvas units.
struct RectOffset
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const RectOffset&) const = default;
};
PLATFORM_RECORD(RectOffset, FIELD(left), FIELD(right), FIELD(top), FIELD(bottom))

// Stacks its active child elements from the top down, in sibling order, inside its padded rectangle.
// With the control flags it sets their sizes from their size hints (a LayoutElement, a text's preferred
// size, a nested group's needs; 0 otherwise); force-expand hands the spare room out evenly. A LayoutElement
// with `m_ignoreLayout` keeps a child out.
class VerticalLayoutGroup final : public Component
{
  public:
    RectOffset m_padding;
    float m_spacing = 0.0f;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    bool m_childControlWidth = true;
    bool m_childControlHeight = true;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;
    bool m_reverseArrangement = false; // the last sibling on top

    // Places the children inside `rect`, the group's own rectangle in its own space.
    void SetLayout(const UIRect& rect);
    // What the group needs to show every child at its minimum and preferred heights, and its widest child.
    float MinHeight() const;
    float PreferredHeight() const;
    float PreferredWidth() const;

    // The size hints of one element, as layout groups read them.
    static float MinSize(RectTransform& element, int axis);
    static float PreferredSize(RectTransform& element, int axis, float width);

  private:
    std::vector<RectTransform*> LayoutChildren() const;
};
} // namespace platform
