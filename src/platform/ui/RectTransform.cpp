/*
 * Keeps an element's rectangle and its node's position in agreement, and answers questions about
 * its geometry. Setters write the fields and then call UILayout::Resolve; getters resolve first
 * and then read the stored size or the returned frame. Reconcile computes the size and decides
 * whether the node or the anchored position has moved, by comparing both with the values
 * remembered from the last sync. Screen queries join the frame's canvas matrix with the
 * canvas-to-screen one.
 */
#include "RectTransform.h"

#include "Canvas.h"
#include "UILayout.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace platform
{
void RectTransform::Awake()
{
    // From here on a move of the node counts as a move of the element.
    if (!m_synced)
    {
        const Vector3& local = GetNode().LocalPosition();
        m_syncedLocal = {local.x, local.y};
        m_syncedAnchored = m_anchoredPosition;
        m_synced = true;
    }
}

void RectTransform::Reconcile(const UIRect& parentRect, bool anchoredWins)
{
    const Vector2 parentSize = parentRect.Size();
    m_parentSize = parentSize;
    m_size = (m_anchorMax - m_anchorMin) * parentSize + m_sizeDelta;
    // The reference point lies between the anchors at the pivot's fraction. For a parent from -200
    // to 200, anchors 0 and 1 and a pivot of 0.25, it is at -100.
    const Vector2 anchorAtPivot = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    const Vector2 reference = parentRect.Min() + parentSize * anchorAtPivot;

    Node& node = GetNode();
    const Vector3 local3 = node.LocalPosition();
    const Vector2 local(local3.x, local3.y);
    const bool nodeMoved = m_synced && local != m_syncedLocal;
    // A moved node is adopted only if the anchored position is unchanged since the last sync; if
    // both changed, the anchored position wins. Before the first sync nodeMoved is false, so the
    // anchored position places the node.
    if (nodeMoved && !anchoredWins && m_anchoredPosition == m_syncedAnchored)
        m_anchoredPosition = local - reference;
    const Vector2 target = reference + m_anchoredPosition;
    // Writes only on a real difference, and passes the node's own z through untouched.
    if (target != local)
        node.SetLocalPosition({target.x, target.y, local3.z});
    // Remembers the position just written, so that the next call does not take it for an outside
    // move.
    m_syncedLocal = target;
    m_syncedAnchored = m_anchoredPosition;
    m_synced = true;
}

// Anchors, pivot and size delta are overwritten on each call, so values set on a canvas's own
// rectangle do not last. With both anchors at one point, the size delta equals the full size.
void RectTransform::DriveFromCanvas(const UIRect& canvasRect)
{
    m_anchorMin = {0.0f, 0.0f};
    m_anchorMax = {0.0f, 0.0f};
    m_pivot = {0.5f, 0.5f};
    m_sizeDelta = canvasRect.Size();
    m_size = canvasRect.Size();
    m_parentSize = canvasRect.Size();
}

UIRect RectTransform::RectFromSize() const
{
    // Puts the pivot at the origin: a width of 200 with a pivot of 0.25 runs from -50 to 150.
    return {-m_pivot.x * m_size.x, -m_pivot.y * m_size.y, m_size.x, m_size.y};
}

Vector2 RectTransform::AnchoredPosition()
{
    UILayout::Resolve(GetNode());
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    m_anchoredPosition = position;
    UILayout::Resolve(GetNode());
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    m_anchorMin = min;
    m_anchorMax = max;
    UILayout::Resolve(GetNode());
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta)
{
    m_sizeDelta = sizeDelta;
    UILayout::Resolve(GetNode());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    // The first Resolve refreshes m_parentSize, which the next step needs; the second applies the
    // result. For a size of 300 in a parent of 400 with anchors 0 and 0.5, the delta is 100.
    UILayout::Resolve(GetNode());
    const int i = axis == Axis::Horizontal ? 0 : 1;
    m_sizeDelta[i] = size - (m_anchorMax[i] - m_anchorMin[i]) * m_parentSize[i];
    UILayout::Resolve(GetNode());
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool farEdge = edge == Edge::Top || edge == Edge::Right;
    const float anchor = farEdge ? 1.0f : 0.0f;
    m_anchorMin[i] = anchor;
    m_anchorMax[i] = anchor;
    m_sizeDelta[i] = size;
    // The position is that of the pivot, and far edges count inwards as negative. With inset 10,
    // size 50 and a centred pivot, the left edge gives 35 and the right edge -35. The other axis
    // keeps its values.
    m_anchoredPosition[i] = farEdge ? -inset - size * (1.0f - m_pivot[i]) : inset + size * m_pivot[i];
    UILayout::Resolve(GetNode());
}

void RectTransform::Stretch()
{
    // The pivot may stay as it is: the reference point follows it, so a zero offset fills the
    // parent for any pivot.
    m_anchorMin = {0.0f, 0.0f};
    m_anchorMax = {1.0f, 1.0f};
    m_sizeDelta = {0.0f, 0.0f};
    m_anchoredPosition = {0.0f, 0.0f};
    UILayout::Resolve(GetNode());
}

Vector2 RectTransform::Size()
{
    UILayout::Resolve(GetNode());
    return m_size;
}

UIRect RectTransform::LocalRect()
{
    UILayout::Resolve(GetNode());
    return RectFromSize();
}

namespace
{
UIRect Bounds(const Matrix4& m, const UIRect& r)
{
    const Vector2 corners[4] = {UILayout::Apply(m, r.Min()), UILayout::Apply(m, {r.x, r.y + r.height}),
                                UILayout::Apply(m, r.Max()), UILayout::Apply(m, {r.x + r.width, r.y})};
    Vector2 lo = corners[0], hi = corners[0];
    // The result is the upright box round the four corners, so a square of 100 turned by 45
    // degrees gives about 141 each way.
    for (const Vector2& c : corners)
    {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return UIRect::MinMax(lo, hi);
}
} // namespace

UIRect RectTransform::CanvasRect()
{
    UIFrame frame = UILayout::Resolve(GetNode());
    return Bounds(frame.toCanvas, frame.rect);
}

UIRect RectTransform::ScreenRect()
{
    UIFrame frame = UILayout::Resolve(GetNode());
    // The right-hand matrix applies first: from the element to the canvas, then to pixels.
    return Bounds(UILayout::CanvasToScreen(frame.canvas) * frame.toCanvas, frame.rect);
}

std::array<Vector2, 4> RectTransform::ScreenCorners()
{
    UIFrame frame = UILayout::Resolve(GetNode());
    const Matrix4 m = UILayout::CanvasToScreen(frame.canvas) * frame.toCanvas;
    const UIRect& r = frame.rect;
    return {UILayout::Apply(m, r.Min()), UILayout::Apply(m, {r.x, r.y + r.height}), UILayout::Apply(m, r.Max()),
            UILayout::Apply(m, {r.x + r.width, r.y})};
}

std::optional<Vector2> RectTransform::ScreenPointToLocal(Vector2 pixels)
{
    UIFrame frame = UILayout::Resolve(GetNode());
    return UILayout::ScreenToLocal(UILayout::CanvasToScreen(frame.canvas) * frame.toCanvas, pixels);
}

std::optional<Vector2> RectTransform::ScreenPointToCentred(Vector2 pixels)
{
    const std::optional<Vector2> local = ScreenPointToLocal(pixels);
    if (!local)
        return std::nullopt;
    const UIRect rect = LocalRect();
    return *local - Vector2(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f);
}

bool RectTransform::ContainsScreenPoint(Vector2 pixels)
{
    UIFrame frame = UILayout::Resolve(GetNode());
    auto local = UILayout::ScreenToLocal(UILayout::CanvasToScreen(frame.canvas) * frame.toCanvas, pixels);
    // Testing in the element's own space respects rotation, where ScreenRect would also include
    // the empty corners of its box.
    return local && frame.rect.Contains(*local);
}

Canvas* RectTransform::GetCanvas() const
{
    Canvas* root = nullptr;
    for (const Node* n = &GetNode(); n; n = n->Parent())
        for (Canvas* canvas : n->GetComponents<Canvas>())
            if (canvas->IsEnabled())
                root = canvas;
    return root;
}

PLATFORM_COMPONENT(RectTransform, FIELD(m_anchorMin), FIELD(m_anchorMax), FIELD(m_pivot), FIELD(m_anchoredPosition),
                   FIELD(m_sizeDelta));
} // namespace platform
