/*
 * Measures a column of UI elements and places its children from the top down. To measure, MinSize
 * and PreferredSize ask a child for its hints, text or nested column, and a nested column asks its
 * own children the same way, so the calls recurse down to the leaves. SetLayout starts from a
 * given size and settles widths first, since a text's height depends on its width, then heights,
 * then positions. Both go through LayoutChildren, so they agree on which children count and in
 * what order.
 */
#include "VerticalLayoutGroup.h"

#include "LayoutElement.h"
#include "RectTransform.h"
#include "Text.h"

#include "platform/scene/Node.h"

#include <algorithm>

namespace platform
{
namespace
{
// A disabled LayoutElement counts as none, so callers need just one null test.
LayoutElement* HintsOf(const Node& node)
{
    auto* hints = node.GetComponent<LayoutElement>();
    return hints && hints->IsEnabled() ? hints : nullptr;
}

// An element's size inside a parent of the given size, from its fields alone (no layout is run).
Vector2 SizeIn(const RectTransform& element, Vector2 parentSize)
{
    // With anchors 0 and 1 and a size delta of -20, a child of a 300 wide parent is 280 wide.
    // Where both anchors meet, as SetLayout leaves them, the parent drops out and the delta is the
    // size.
    return element.m_sizeDelta + (element.m_anchorMax - element.m_anchorMin) * parentSize;
}
} // namespace

std::vector<RectTransform*> VerticalLayoutGroup::LayoutChildren() const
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
    // Reversed after the filtering, so index 0 is the top child for the callers.
    if (m_reverseArrangement)
        std::reverse(children.begin(), children.end());
    return children;
}

// A hint of zero or more settles the minimum; a negative one counts as unset. Axis 0 is width and
// 1 is height. A nested column offers a minimum for height alone, so its width falls through to 0.
float VerticalLayoutGroup::MinSize(RectTransform& element, int axis)
{
    const Node& node = element.GetNode();
    if (LayoutElement* hints = HintsOf(node); hints && (axis == 0 ? hints->m_minWidth : hints->m_minHeight) >= 0.0f)
        return axis == 0 ? hints->m_minWidth : hints->m_minHeight;
    if (auto* group = node.GetComponent<VerticalLayoutGroup>(); group && group->IsActiveAndEnabled() && axis == 1)
        return group->MinHeight();
    return 0.0f;
}

// The first source to answer wins: hint, text, nested column, then the minimum. Answers are raised
// to the minimum, so a preferred 40 with a minimum of 60 gives 60. `width` matters only for the
// height of a text.
float VerticalLayoutGroup::PreferredSize(RectTransform& element, int axis, float width)
{
    const Node& node = element.GetNode();
    const float least = MinSize(element, axis);
    if (LayoutElement* hints = HintsOf(node))
    {
        const float preferred = axis == 0 ? hints->m_preferredWidth : hints->m_preferredHeight;
        if (preferred >= 0.0f)
            return std::max(preferred, least);
    }
    if (auto* text = node.GetComponent<Text>(); text && text->IsActiveAndEnabled())
        return std::max(axis == 0 ? text->PreferredWidth() : text->PreferredHeight(width), least);
    if (auto* group = node.GetComponent<VerticalLayoutGroup>(); group && group->IsActiveAndEnabled())
        return std::max(axis == 0 ? group->PreferredWidth() : group->PreferredHeight(), least);
    return least;
}

namespace
{
// What a group needs in height to show its children at their minimum or preferred heights.
float StackHeight(const VerticalLayoutGroup& group, bool preferred, const std::vector<RectTransform*>& children)
{
    const RectTransform* own = group.GetComponent<RectTransform>();
    const Vector2 groupSize = own ? own->CachedSize() : Vector2(0.0f);
    // Children of 20, 30 and 40 with a spacing of 5 and a padding of 10 above and below come to
    // 120; with no children the padding alone remains.
    float total = group.m_padding.top + group.m_padding.bottom;
    for (size_t i = 0; i < children.size(); ++i)
    {
        RectTransform& child = *children[i];
        const Vector2 size = SizeIn(child, groupSize);
        if (group.m_childControlHeight)
            total += preferred ? VerticalLayoutGroup::PreferredSize(child, 1, size.x)
                               : VerticalLayoutGroup::MinSize(child, 1);
        else
            total += size.y;
        if (i > 0)
            total += group.m_spacing;
    }
    return total;
}
} // namespace

float VerticalLayoutGroup::MinHeight() const
{
    return StackHeight(*this, false, LayoutChildren());
}
float VerticalLayoutGroup::PreferredHeight() const
{
    return StackHeight(*this, true, LayoutChildren());
}

float VerticalLayoutGroup::PreferredWidth() const
{
    const RectTransform* own = GetComponent<RectTransform>();
    const Vector2 groupSize = own ? own->CachedSize() : Vector2(0.0f);
    float widest = 0.0f;
    // The widest child decides: 80 and 120 with 10 of padding on each side need 140.
    for (RectTransform* child : LayoutChildren())
        widest = std::max(widest, m_childControlWidth ? PreferredSize(*child, 0, 0.0f) : SizeIn(*child, groupSize).x);
    return widest + m_padding.left + m_padding.right;
}

void VerticalLayoutGroup::SetLayout(const UIRect& rect)
{
    const std::vector<RectTransform*> children = LayoutChildren();
    // The sums below rely on this: size() - 1 would wrap round on an empty list.
    if (children.empty())
        return;
    const float innerWidth = rect.width - m_padding.left - m_padding.right;
    const float innerHeight = rect.height - m_padding.top - m_padding.bottom;
    const float alignX = HorizontalFraction(m_childAlignment);
    const float alignY = VerticalFractionFromTop(m_childAlignment);

    // Across: the width of each child, and where it sits.
    std::vector<float> widths(children.size());
    for (size_t i = 0; i < children.size(); ++i)
    {
        RectTransform& child = *children[i];
        if (m_childControlWidth)
        {
            const float least = MinSize(child, 0);
            const float most = m_childForceExpandWidth ? innerWidth : PreferredSize(child, 0, 0.0f);
            // With 200 of room a preferred 300 is cut to 200, but a minimum of 250 wins and the
            // child overhangs.
            widths[i] = std::max(least, std::min(innerWidth, most));
        }
        else
            widths[i] = SizeIn(child, rect.Size()).x;
    }

    // Down: each child's slot between its minimum and preferred heights, plus a share of any spare room.
    std::vector<float> least(children.size()), preferred(children.size());
    float totalLeast = m_spacing * static_cast<float>(children.size() - 1);
    float totalPreferred = totalLeast;
    for (size_t i = 0; i < children.size(); ++i)
    {
        RectTransform& child = *children[i];
        if (m_childControlHeight)
        {
            least[i] = MinSize(child, 1);
            preferred[i] = std::max(least[i], PreferredSize(child, 1, widths[i]));
        }
        else
            least[i] = preferred[i] = SizeIn(child, rect.Size()).y;
        totalLeast += least[i];
        totalPreferred += preferred[i];
    }
    float squeeze = 1.0f; // 0 packs every child at its minimum, 1 at its preferred height
    float spare = 0.0f;
    // Totals of 100 at minimum and 200 preferred, gaps included, in 150 of room give 0.5, halfway
    // between. Below 100 the clamp holds 0 and the children overflow. Equal totals would divide by
    // zero, hence the inner test. With 260 of room and three children, expansion adds 20 to each
    // slot.
    if (innerHeight < totalPreferred)
        squeeze = totalPreferred > totalLeast
                      ? std::max(0.0f, (innerHeight - totalLeast) / (totalPreferred - totalLeast))
                      : 0.0f;
    else if (m_childForceExpandHeight)
        spare = (innerHeight - totalPreferred) / static_cast<float>(children.size());
    float used = 0.0f;
    for (size_t i = 0; i < children.size(); ++i)
        used += least[i] + (preferred[i] - least[i]) * squeeze + spare;
    used += m_spacing * static_cast<float>(children.size() - 1);

    // An overfull column starts at the top padding whatever the alignment, and overflows
    // downwards.
    float y = m_padding.top + std::max(0.0f, innerHeight - used) * alignY;
    for (size_t i = 0; i < children.size(); ++i)
    {
        RectTransform& child = *children[i];
        const float slot = least[i] + (preferred[i] - least[i]) * squeeze + spare;
        // A child that keeps its own height may get a taller slot from the spare room; alignY then
        // places it within that slot.
        const float height = m_childControlHeight ? slot : preferred[i];
        const float x = m_padding.left + (innerWidth - widths[i]) * alignX;
        const float top = y + (slot - height) * alignY;
        // Pin to the top-left corner of the group, as offsets from its edges.
        child.m_anchorMin = {0.0f, 1.0f};
        child.m_anchorMax = {0.0f, 1.0f};
        child.m_sizeDelta = {widths[i], height};
        // Up is positive and the position is that of the pivot: top 30, height 40 and pivot 0.5
        // give -50.
        child.m_anchoredPosition = {x + widths[i] * child.m_pivot.x, -top - height * (1.0f - child.m_pivot.y)};
        y += slot + m_spacing;
    }
}

PLATFORM_COMPONENT(VerticalLayoutGroup, FIELD(m_padding), FIELD(m_spacing), FIELD(m_childAlignment),
                   FIELD(m_childControlWidth), FIELD(m_childControlHeight), FIELD(m_childForceExpandWidth),
                   FIELD(m_childForceExpandHeight), FIELD(m_reverseArrangement));
} // namespace platform
