#pragma once

#include "UIRect.h"

#include "platform/math/Math.h"

#include <functional>
#include <optional>

namespace platform
{
class Canvas;
class Node;

// The space a node's children are laid out in: the node's own space mapped to canvas space, its rectangle
// there, and the root canvas it belongs to (nullptr outside every canvas).
struct UIFrame
{
    Matrix4 toCanvas{1.0f};
    UIRect rect;
    Canvas* canvas = nullptr;
};

// Places UI nodes: canvas size and transform, layout groups, safe areas, then each RectTransform against its
// parent's rectangle. Everything is computed from the current fields, so it works without a window.
class UILayout
{
  public:
    // The frame of a node, after bringing the node and every ancestor up to date.
    static UIFrame Resolve(Node& node);
    // Lays out every node of a canvas, parents before children.
    static void LayoutTree(Canvas& canvas);
    // Lays out a canvas and calls `visit` with each active node and its frame, in draw order.
    using Visitor = std::function<void(Node& node, const UIFrame& frame)>;
    static void Traverse(Canvas& canvas, const Visitor& visit);
    // Canvas space to pixels; the plain screen (scale 1) for elements outside every canvas.
    static Matrix4 CanvasToScreen(const Canvas* canvas);
    // The canvas's rectangle in canvas space (centred on the origin); the screen's for nullptr.
    static UIRect CanvasRect(const Canvas* canvas);
    // The root canvas on the node itself, if the node carries one.
    static Canvas* RootCanvasOn(const Node& node);
    // Maps a point through the x-y part of a transform, and back; nullopt when it maps everything to a line.
    static Vector2 Apply(const Matrix4& m, Vector2 p);
    static std::optional<Vector2> ScreenToLocal(const Matrix4& toScreen, Vector2 pixels);

  private:
    static UIFrame Place(Node& node, const UIFrame& parent, bool runParentGroup);
    static void Visit(Node& node, const UIFrame& parent, const Visitor& visit);
};
} // namespace platform
