/*
 * Places a canvas over the screen, converts between pixels and canvas units, and passes layout to
 * the outermost enabled canvas. Enabling a canvas registers it with the UI event system and
 * disabling removes it. Conversions and the node's transform both use the scale factor, so they
 * must agree on it.
 */
#include "Canvas.h"

#include "CanvasScaler.h"
#include "Graphic.h"
#include "UIEventSystem.h"
#include "UILayout.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"

namespace platform
{
bool Canvas::IsRootCanvas() const
{
    // Starts at the parent, so the canvas's own enabled state plays no part; disabled canvases
    // above are ignored.
    for (const Node* n = GetNode().Parent(); n; n = n->Parent())
        for (Canvas* canvas : n->GetComponents<Canvas>())
            if (canvas->IsEnabled())
                return false;
    return true;
}

Canvas* Canvas::RootCanvas()
{
    Canvas* root = this;
    for (const Node* n = GetNode().Parent(); n; n = n->Parent())
        for (Canvas* canvas : n->GetComponents<Canvas>())
            if (canvas->IsEnabled())
                root = canvas;
    return root;
}

float Canvas::ScaleFactor() const
{
    for (CanvasScaler* scaler : GetComponents<CanvasScaler>())
        if (scaler->IsEnabled())
            return scaler->ScaleFactor();
    return 1.0f;
}

Vector2 Canvas::Size() const
{
    return UILayout::CanvasRect(this).Size();
}
UIRect Canvas::Rect() const
{
    return UILayout::CanvasRect(this);
}
UIRect Canvas::ScreenRect() const
{
    return {0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 pixels) const
{
    const Vector2 centre(static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f);
    // On a 1080 by 1920 screen at scale 2, pixel (740, 960) is 200 right of the centre and becomes
    // (100, 0).
    return (pixels - centre) / ScaleFactor();
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) const
{
    const Vector2 centre(static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f);
    return centre + canvasPoint * ScaleFactor();
}

void Canvas::ApplyNodeTransform()
{
    Node& node = GetNode();
    const float scale = ScaleFactor();
    // Depth is carried over; only x and y are set from the screen.
    const float z = node.LocalPosition().z;
    node.SetLocalPosition({static_cast<float>(Screen::width) * 0.5f, static_cast<float>(Screen::height) * 0.5f, z});
    node.SetLocalRotation(math::Identity());
    node.SetLocalScale({scale, scale, 1.0f});
}

void Canvas::UpdateLayout()
{
    if (IsRootCanvas())
        UILayout::LayoutTree(*this);
    else
        RootCanvas()->UpdateLayout();
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const
{
    std::vector<Graphic*> out;
    // Traversal starts at the outer root because a nested canvas is laid out as part of it; nodes
    // outside this canvas are then filtered out, which keeps the draw order.
    Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    UILayout::Traverse(*root, [&](Node& node, const UIFrame&) {
        if (!node.IsChildOf(&GetNode()))
            return;
        for (Graphic* graphic : node.GetComponents<Graphic>())
            if (graphic->IsActiveAndEnabled())
                out.push_back(graphic);
    });
    return out;
}

void Canvas::ForceUpdateCanvases()
{
    if (UIEventSystem* events = UIEventSystem::Find())
        events->UpdateLayout();
}

void Canvas::OnEnable()
{
    // A nested canvas keeps its own transform, as the outer one already supplies position and
    // scale.
    if (IsRootCanvas())
        ApplyNodeTransform();
    UIEventSystem::Get().AddCanvas(*this);
}

void Canvas::OnDisable()
{
    if (UIEventSystem* events = UIEventSystem::Find())
        events->RemoveCanvas(*this);
}

PLATFORM_COMPONENT(Canvas, FIELD(m_sortOrder));
} // namespace platform
