#pragma once

#include "PointerEvents.h"
#include "UILayout.h"

#include "platform/scene/Engine.h"

#include <optional>
#include <string>
#include <vector>

namespace platform
{
class Canvas;
class Graphic;
class Selectable;

// A graphic with where it is drawn: its rectangle in its own space and the transform from there to pixels.
struct UIDrawItem
{
    Graphic* graphic = nullptr;
    UIRect rect;
    Matrix4 toScreen{1.0f};
};

// Routes the primary pointer to UI elements. Each frame, right after input is latched and before any Update,
// it lays out every root canvas, then: on a press, the top-most raycast target under the pointer is hit, the
// press goes to the nearest handler at or above it, and a selectable there becomes the selected control (any
// other press clears the selection); on a release, the node that took the press hears it, and a click follows
// only when the pointer is released over that same node. A button's press list runs on that click.
class UIEventSystem final : public EngineModule
{
  public:
    // The engine's event system, created on first use.
    static UIEventSystem& Get();
    // Lets replays tap UI elements by name whenever an engine with UI runs.
    static void AddReplayTargetResolver();
    // The engine's event system if it exists.
    static UIEventSystem* Find();

    // Whether the pointer is over a raycast target of any root canvas now. False without UI.
    static bool IsPointerOverUI();
    // Whether this frame's press hit this node or one of its descendants first. False without UI.
    static bool PressHitThisFrame(const Node& control);

    // Root canvases, active and enabled, bottom first.
    std::vector<Canvas*> RootCanvases() const;
    // Lays out every root canvas now.
    void UpdateLayout();
    // Everything to draw, bottom first, laid out now.
    std::vector<UIDrawItem> DrawList() const;
    // Raycast targets under a pixel, top-most first; and the top-most alone.
    std::vector<Graphic*> RaycastAll(Vector2 pixels) const;
    Graphic* Raycast(Vector2 pixels) const;

    // The selected control; nullptr when none or when it is gone.
    Selectable* CurrentSelected() const;
    Node* CurrentSelectedNode() const;
    void SetSelected(Selectable* selectable);

    // The top-most node hit by this frame's press; nullptr without a press this frame or when it missed.
    Node* PressHitNode() const;
    // The press in progress (or released this frame) began over a raycast target.
    bool PressBeganOverUI() const
    {
        return m_pressBeganOverUI;
    }
    // The node that took the press in progress; nullptr when none.
    Node* PointerPress() const
    {
        return m_pointerPress.Get();
    }

    // The pixel centre of a live UI element named `name` (a node name or a path ending in it), preferring
    // controls, then the top-most; nullopt when none is shown.
    std::optional<Vector2> ResolveTarget(const std::string& name) const;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

  protected:
    void InputLatched() override;

  private:
    void HandlePress(Vector2 position);
    void HandleRelease(Vector2 position);
    void TrackPointerInside(Vector2 position);
    Node* HitNode(Vector2 position) const;

    std::vector<Weak<Canvas>> m_canvases;
    Weak<Selectable> m_selected;
    Weak<Node> m_pointerPress;
    Weak<Selectable> m_pressedSelectable;
    Weak<Node> m_pressHit;
    int m_pressFrame = -1;
    bool m_pressBeganOverUI = false;
    Vector2 m_pressPosition{0.0f, 0.0f};
};
} // namespace platform
