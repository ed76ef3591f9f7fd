/*
 * Measures and places the children of a row or a column. MinSize and PreferredSize read one
 * element's hints and, for a nested group, call its MinSizeAlong and PreferredSizeAlong, which
 * measure that group's children the same way, so measuring recurses down the tree. SetLayout
 * divides the rectangle by these figures and writes the result into each child's anchors, size
 * delta and anchored position; it does not move the nodes itself. Measuring takes the group's own
 * size from CachedSize, because a resolving getter would start a layout from inside a layout.
 */
#include "LayoutGroup.h"

#include "HorizontalLayoutGroup.h"
#include "LayoutElement.h"
#include "RectTransform.h"
#include "Text.h"
#include "VerticalLayoutGroup.h"

#include "platform/scene/Node.h"

#include <algorithm>

namespace platform
{
namespace
{
// A disabled LayoutElement counts as absent, so its m_ignoreLayout has no effect either.
LayoutElement* HintsOf(const Node& node)
{
    auto* hints = node.GetComponent<LayoutElement>();
    return hints && hints->IsEnabled() ? hints : nullptr;
}

// An element's size inside a parent of the given size, from its fields alone (no layout is run).
Vector2 SizeIn(const RectTransform& element, Vector2 parentSize)
{
    // With anchors at 0 and 1, a size delta of -20 and a parent of 200, the size is 180.
    return element.m_sizeDelta + (element.m_anchorMax - element.m_anchorMin) * parentSize;
}

const LayoutGroup* GroupOn(const Node& node)
{
    auto* group = node.GetComponent<LayoutGroup>();
    return group && group->IsActiveAndEnabled() ? group : nullptr;
}
} // namespace

// The destructor is pure virtual to keep the class abstract, but derived destructors still call
// it, so it needs this definition.
LayoutGroup::~LayoutGroup() = default;

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> children;
    const Node& node = GetNode();
    for (size_t i = 0; i < node.ChildCount(); ++i)
    {
        Node* child = node.Child(i);
        if (!child->ActiveInHierarchy())
            continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect)
            continue;
        if (LayoutElement* hints = HintsOf(*child); hints && hints->m_ignoreLayout)
            continue;
        children.push_back(rect);
    }
    // Only the order is flipped; the line is still placed from the left or top according to
    // m_childAlignment.
    if (m_reverseArrangement)
        std::reverse(children.begin(), children.end());
    return children;
}

float LayoutGroup::MinSize(RectTransform& element, int axis)
{
    const Node& node = element.GetNode();
    // A hint of 0 is a set value and stops the search here; only a negative one falls through to a
    // nested group.
    if (LayoutElement* hints = HintsOf(node); hints && (axis == 0 ? hints->m_minWidth : hints->m_minHeight) >= 0.0f)
        return axis == 0 ? hints->m_minWidth : hints->m_minHeight;
    if (const LayoutGroup* group = GroupOn(node))
        return group->MinSizeAlong(axis);
    return 0.0f;
}

float LayoutGroup::PreferredSize(RectTransform& element, int axis, float width)
{
    const Node& node = element.GetNode();
    // The minimum is a floor for every source below: a preferred width of 30 with a minimum of 50
    // gives 50. The first source that applies wins: hint, then text, then nested group.
    const float least = MinSize(element, axis);
    if (LayoutElement* hints = HintsOf(node))
    {
        const float preferred = axis == 0 ? hints->m_preferredWidth : hints->m_preferredHeight;
        if (preferred >= 0.0f)
            return std::max(preferred, least);
    }
    if (auto* text = node.GetComponent<Text>(); text && text->IsActiveAndEnabled())
        return std::max(axis == 0 ? text->PreferredWidth() : text->PreferredHeight(width), least);
    if (const LayoutGroup* group = GroupOn(node))
        return std::max(group->PreferredSizeAlong(axis), least);
    return least;
}

// What the group needs along its own axis to show its children at their minimum or preferred sizes.
float LayoutGroup::Stack(bool preferred, const std::vector<RectTransform*>& children) const
{
    const int a = m_axis;
    const RectTransform* own = GetComponent<RectTransform>();
    const Vector2 groupSize = own ? own->CachedSize() : Vector2(0.0f);
    const bool control = a == 0 ? m_childControlWidth : m_childControlHeight;
    // Padding counts once and spacing only between children: padding of 10 on both sides, spacing
    // 5 and three children of 30 make 120.
    float total = a == 0 ? m_padding.left + m_padding.right : m_padding.top + m_padding.bottom;
    for (size_t i = 0; i < children.size(); ++i)
    {
        RectTransform& child = *children[i];
        const Vector2 size = SizeIn(child, groupSize);
        // A column passes the width that the child's fields give now, since a text's height
        // depends on it. Children whose size is not controlled count at their own size for both
        // totals.
        if (control)
            total += preferred ? PreferredSize(child, a, a == 1 ? size.x : 0.0f) : MinSize(child, a);
        else
            total += size[a];
        if (i > 0)
            total += m_spacing;
    }
    return total;
}

float LayoutGroup::MinSizeAlong(int axis) const
{
    return axis == m_axis ? Stack(false, LayoutChildren()) : 0.0f;
}

float LayoutGroup::PreferredSizeAlong(int axis) const
{
    const std::vector<RectTransform*> children = LayoutChildren();
    if (axis == m_axis)
        return Stack(true, children);
    const RectTransform* own = GetComponent<RectTransform>();
    const Vector2 groupSize = own ? own->CachedSize() : Vector2(0.0f);
    const bool control = axis == 0 ? m_childControlWidth : m_childControlHeight;
    float largest = 0.0f;
    for (RectTransform* child : children)
    {
        const Vector2 size = SizeIn(*child, groupSize);
        // Across the axis the children lie side by side, so the largest one decides. Without
        // children only the padding remains.
        largest = std::max(largest, control ? PreferredSize(*child, axis, size.x) : size[axis]);
    }
    return largest + (axis == 0 ? m_padding.left + m_padding.right : m_padding.top + m_padding.bottom);
}

void LayoutGroup::SetLayout(const UIRect& rect)
{
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty())
        return;
    const size_t n = children.size();
    const int main = m_axis, cross = 1 - m_axis;
    const Vector2 lead(m_padding.left, m_padding.top); // from the left and from the top
    const Vector2 inner(rect.width - m_padding.left - m_padding.right, rect.height - m_padding.top - m_padding.bottom);
    const Vector2 align(HorizontalFraction(m_childAlignment), VerticalFractionFromTop(m_childAlignment));
    const bool control[2] = {m_childControlWidth, m_childControlHeight};
    const bool expand[2] = {m_childForceExpandWidth, m_childForceExpandHeight};

    // Sizes: widths first, since a text's height depends on the width it wraps to.
    std::vector<Vector2> size(n, Vector2(0.0f)); // what each child is given
    std::vector<float> slot(n, 0.0f);            // each child's share of the main axis
    for (int axis = 0; axis < 2; ++axis)
    {
        // Valid only because the x sizes were filled in by the first pass; swapping the axes would
        // measure texts at width 0.
        auto wrapWidth = [&](size_t i) { return axis == 1 ? size[i].x : 0.0f; };
        if (axis == cross)
        {
            // Across: each child on its own, between its minimum and the room there is.
            for (size_t i = 0; i < n; ++i)
            {
                RectTransform& child = *children[i];
                if (!control[axis])
                {
                    size[i][axis] = SizeIn(child, rect.Size())[axis];
                    continue;
                }
                const float least = MinSize(child, axis);
                const float most = expand[axis] ? inner[axis] : PreferredSize(child, axis, wrapWidth(i));
                // The minimum is applied last and beats the available room: a child with minimum
                // 80 in a room of 60 gets 80 and overflows.
                size[i][axis] = std::max(least, std::min(inner[axis], most));
            }
            continue;
        }
        // Along: each child's slot between its minimum and preferred sizes, plus a share of any spare room.
        std::vector<float> least(n), preferred(n);
        // The early return for an empty list matters here: n is unsigned, and n - 1 would wrap
        // round at 0.
        float totalLeast = m_spacing * static_cast<float>(n - 1);
        float totalPreferred = totalLeast;
        for (size_t i = 0; i < n; ++i)
        {
            RectTransform& child = *children[i];
            if (control[axis])
            {
                least[i] = MinSize(child, axis);
                preferred[i] = std::max(least[i], PreferredSize(child, axis, wrapWidth(i)));
            }
            else
                least[i] = preferred[i] = SizeIn(child, rect.Size())[axis];
            totalLeast += least[i];
            totalPreferred += preferred[i];
        }
        // With room for 100, minimums totalling 60 and preferred sizes totalling 160, squeeze is
        // 0.4, so a child between 20 and 70 gets 40. Below the total minimum it stays 0 and the
        // line overflows. Equal totals are handled apart to avoid dividing by zero.
        float squeeze = 1.0f; // 0 packs every child at its minimum, 1 at its preferred size
        float spare = 0.0f;
        if (inner[axis] < totalPreferred)
            squeeze = totalPreferred > totalLeast
                          ? std::max(0.0f, (inner[axis] - totalLeast) / (totalPreferred - totalLeast))
                          : 0.0f;
        else if (expand[axis])
            spare = (inner[axis] - totalPreferred) / static_cast<float>(n);
        for (size_t i = 0; i < n; ++i)
        {
            slot[i] = least[i] + (preferred[i] - least[i]) * squeeze + spare;
            // A child whose size is not controlled keeps its own size even if spare room widens
            // its slot; the alignment then places it within the slot.
            size[i][axis] = control[axis] ? slot[i] : preferred[i];
        }
    }

    float used = m_spacing * static_cast<float>(n - 1);
    for (float s : slot)
        used += s;
    // Clamping at 0 makes a line that is too long start at the leading edge and run out at the far
    // end, whatever the alignment.
    float along = lead[main] + std::max(0.0f, inner[main] - used) * align[main];
    for (size_t i = 0; i < n; ++i)
    {
        RectTransform& child = *children[i];
        // Offsets from the group's left and top edges.
        Vector2 offset(0.0f);
        offset[main] = along + (slot[i] - size[i][main]) * align[main];
        // Not clamped, unlike the main axis: a centred child of 80 in a room of 60 starts 10
        // before the padded edge and sticks out equally on both sides.
        offset[cross] = lead[cross] + (inner[cross] - size[i][cross]) * align[cross];
        // Anchor to the top-left corner of the group, as offsets from its edges.
        child.m_anchorMin = {0.0f, 1.0f};
        // With both anchors on one point, the size delta is the whole size, so the next SizeIn
        // returns it unchanged whatever the parent's size.
        child.m_anchorMax = {0.0f, 1.0f};
        child.m_sizeDelta = size[i];
        // Turns the offset of the top-left corner, measured downwards, into the pivot's position
        // with y up. A 40 by 20 child at offset (10, 5) with a centred pivot lands at (30, -15).
        child.m_anchoredPosition = {offset.x + size[i].x * child.m_pivot.x,
                                    -offset.y - size[i].y * (1.0f - child.m_pivot.y)};
        along += slot[i] + m_spacing;
    }
}

PLATFORM_COMPONENT(LayoutGroup, FIELD(m_padding), FIELD(m_spacing), FIELD(m_childAlignment), FIELD(m_childControlWidth),
                   FIELD(m_childControlHeight), FIELD(m_childForceExpandWidth), FIELD(m_childForceExpandHeight),
                   FIELD(m_reverseArrangement));
// The row and the column add no fields of their own and take over the base's list.
PLATFORM_COMPONENT(VerticalLayoutGroup, inherits<LayoutGroup>());
PLATFORM_COMPONENT(HorizontalLayoutGroup, inherits<LayoutGroup>());
} // namespace platform
