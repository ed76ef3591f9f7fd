#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Canvas.h"

namespace VXGameplay
{
// Keeps its UI element over a scene node, such as a label over a character. The element is expected to be a
// direct child of the canvas with its origin at the canvas centre.
class UIFollowWorldSpaceObject final : public platform::Component
{
  public:
    platform::Weak<platform::Node> m_followTarget;
    platform::Weak<platform::Canvas> m_canvas; // the root canvas above the element when missing
    bool m_follow = true;                      // keep following every frame
    platform::Vector2 m_offset{0.0f, 0.0f};    // added to the canvas position, canvas units

    void SetTarget(platform::Node* trans)
    {
        m_followTarget = trans;
    }
    void SetCanvas(platform::Canvas* canvas)
    {
        m_canvas = canvas;
    }
    // Places the element over the target now.
    void SetPosition();

  protected:
    void Start() override;      // finds the canvas and places the element once, whatever m_follow says
    void LateUpdate() override; // after the target's own per-frame moves, so the label never lags a frame
};
} // namespace VXGameplay
