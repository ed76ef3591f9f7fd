#pragma once

#include "UIRect.h"

#include "platform/scene/Component.h"

#include <array>
#include <optional>

namespace platform
{
class Canvas;

// A UI element's rectangle, placed relative to its parent's rectangle by anchors, a pivot, an anchored position
// and a size delta. The node's local position is where the pivot sits in the parent; `m_anchoredPosition` is
// the same place measured from the anchors. Either may change: a node moved by code or a tween updates the
// anchored position, a changed anchored position moves the node. The parent's rectangle is the parent
// RectTransform's, or the canvas's when the parent has none (a plain node counts as the canvas root).
class RectTransform final : public Component
{
  public:
    enum class Axis
    {
        Horizontal,
        Vertical
    };
    enum class Edge
    {
        Left,
        Right,
        Top,
        Bottom
    };

    Vector2 m_anchorMin{0.5f, 0.5f}; // fractions of the parent's rectangle
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f}; // fraction of the own rectangle
    Vector2 m_anchoredPosition{0.0f, 0.0f};
    Vector2 m_sizeDelta{100.0f, 100.0f}; // size minus the span between the anchors

    // Setters bring the node's local position in step at once.
    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetSizeDelta(Vector2 sizeDelta);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Pins the rectangle to one edge of the parent at a distance `inset`, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Fills the parent's rectangle exactly.
    void Stretch();

    // Geometry in canvas units unless it says pixels; each call brings the parent chain up to date first.
    Vector2 Size();
    // The size found by the last layout, without running one (for layout code itself).
    Vector2 CachedSize() const
    {
        return m_size;
    }
    UIRect LocalRect();                     // in the node's own space; the pivot is at the origin
    UIRect CanvasRect();                    // bounds in canvas space; the canvas centre is the origin
    UIRect ScreenRect();                    // bounds in pixels, origin at the bottom left
    std::array<Vector2, 4> ScreenCorners(); // pixels: bottom left, top left, top right, bottom right
    bool ContainsScreenPoint(Vector2 pixels);
    // The point of the node's own space under a pixel; nullopt when the element is scaled to nothing.
    std::optional<Vector2> ScreenPointToLocal(Vector2 pixels);
    // The same point measured from the centre of the rectangle: the anchored position that puts a child anchored
    // at the centre (with its pivot) over that pixel.
    std::optional<Vector2> ScreenPointToCentred(Vector2 pixels);
    // The root canvas the element belongs to; nullptr outside every canvas.
    Canvas* GetCanvas() const;

  protected:
    void Awake() override;

  private:
    friend class UILayout;

    // Fits size and node position to the parent's rectangle. With `anchoredWins`, a driver (a layout group,
    // a safe area) has set the anchored position and a moved node does not override it.
    void Reconcile(const UIRect& parentRect, bool anchoredWins);
    // A canvas sizes its own node's rectangle.
    void DriveFromCanvas(const UIRect& canvasRect);
    UIRect RectFromSize() const;

    Vector2 m_size{100.0f, 100.0f};
    Vector2 m_parentSize{0.0f, 0.0f};
    Vector2 m_syncedLocal{0.0f, 0.0f};
    Vector2 m_syncedAnchored{0.0f, 0.0f};
    bool m_synced = false;
};
} // namespace platform
