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

// Lines its active child elements up along one axis (the vertical group from the top down, the horizontal one
// from the left), in sibling order, inside its padded rectangle. With the control flags it sets their sizes from
// their size hints (a LayoutElement, a text's preferred size, a nested group's needs; 0 otherwise); force-expand
// hands the spare room out evenly. A LayoutElement with `m_ignoreLayout` keeps a child out.
class LayoutGroup : public Component
{
  public:
    ~LayoutGroup() override = 0;

    RectOffset m_padding;
    float m_spacing = 0.0f;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    bool m_childControlWidth = true;
    bool m_childControlHeight = true;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;
    bool m_reverseArrangement = false; // the last sibling first

    // 0 for a row, 1 for a column.
    int Axis() const
    {
        return m_axis;
    }
    // Places the children inside `rect`, the group's own rectangle in its own space.
    void SetLayout(const UIRect& rect);
    // What the group needs along an axis: along its own, every child at its minimum or preferred size end to end;
    // across, the largest child's preferred size (and no minimum).
    float MinSizeAlong(int axis) const;
    float PreferredSizeAlong(int axis) const;

    // The size hints of one element, as layout groups read them; `width` is what a text wraps to for its height.
    static float MinSize(RectTransform& element, int axis);
    static float PreferredSize(RectTransform& element, int axis, float width);

  protected:
    explicit LayoutGroup(int axis) : m_axis(axis)
    {
    }

  private:
    std::vector<RectTransform*> LayoutChildren() const;
    float Stack(bool preferred, const std::vector<RectTransform*>& children) const;

    int m_axis;
};
} // namespace platform
