#pragma once

#include "RectTransform.h"

#include "platform/scene/Component.h"

namespace platform
{
// A vertical scroll view on a UI element: a drag that starts inside it moves `m_content` up and down, clamped so
// the content's top never comes below the element's top and its end never rises above the element's bottom; a
// flick goes on coasting and slows down. The content is anchored to the element's top edge; its anchored
// y position is the scroll offset, in canvas units.
class ScrollRect final : public Component
{
  public:
    Weak<RectTransform> m_content;
    float m_decelerationRate = 0.135f; // share of the coasting speed kept after a second
    float m_dragThreshold = 12.0f;     // pixels a press must move before it counts as a drag

    // True once the current (or the last) press has moved past the threshold: it scrolls, and is no tap.
    bool Dragged() const
    {
        return m_dragged;
    }
    float Offset() const
    {
        return m_offset;
    }
    // The largest offset: how much of the content does not fit.
    float MaxOffset();
    // Scrolls at once, clamped; stops any coasting.
    void ScrollTo(float offset);

  protected:
    void Update() override;

  private:
    void Apply(float offset);

    bool m_tracking = false;
    bool m_dragged = false;
    float m_pressY = 0.0f;
    float m_pressOffset = 0.0f;
    float m_offset = 0.0f;
    float m_velocity = 0.0f; // canvas units per second
};
} // namespace platform
