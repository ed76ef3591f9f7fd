#pragma once

#include "UIRect.h"

#include "platform/scene/Component.h"

#include <vector>

namespace platform
{
class Graphic;

// A screen-space overlay: the root of a UI tree, drawn over the scene. Root canvases are drawn by ascending
// `m_sortOrder`, equal orders in hierarchy order; inside a canvas, parents before children and later siblings
// on top. A canvas under another canvas is laid out and drawn as part of the outer one.
// The canvas places its own node at the screen centre scaled by the scale factor, so world positions of its
// elements are pixels.
class Canvas final : public Component
{
  public:
    int m_sortOrder = 0;

    bool IsRootCanvas() const;
    // The outermost enabled canvas at or above this one.
    Canvas* RootCanvas();
    // Pixels per canvas unit: the canvas scaler's on this node, else 1.
    float ScaleFactor() const;
    // Width and height in canvas units.
    Vector2 Size() const;
    // The canvas rectangle in canvas space; its centre is the origin.
    UIRect Rect() const;
    UIRect ScreenRect() const;
    // Pixels to canvas space (origin at the canvas centre, canvas units) and back.
    Vector2 ScreenToCanvasPoint(Vector2 pixels) const;
    Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;

    // Lays out every element now; the UI event system does this each frame before routing the pointer.
    void UpdateLayout();
    // Active, enabled graphics of this canvas in draw order (later ones on top).
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // Lays out every enabled root canvas.
    static void ForceUpdateCanvases();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class UILayout;
    void ApplyNodeTransform();
};
} // namespace platform
