#pragma once

#include "platform/animation/ColorTarget.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace platform
{
class Canvas;
class RectTransform;

// Base of the visible UI elements (images, text). It fills its node's RectTransform and, as a raycast
// target, is what the pointer hits. Animator colour curves drive `m_color`.
class Graphic : public Component, public ColorTarget
{
  public:
    Color m_color = Color::White();
    bool m_raycastTarget = true;

    // The colour to draw: `m_color` times the tint of a control's state, alpha also times the canvas groups'.
    Color DrawColor() const;
    // Set by selectables for their pressed, selected and disabled looks; white leaves `m_color` as it is.
    const Color& Tint() const
    {
        return m_tint;
    }
    void SetTint(const Color& tint)
    {
        m_tint = tint;
    }

    // Can the pointer hit it: a raycast target, active and enabled, with a RectTransform, and no canvas group
    // above it letting the pointer through.
    bool IsRaycastable() const;
    RectTransform* GetRectTransform() const;

    Color GetColor() const override
    {
        return m_color;
    }
    void SetColor(const Color& color) override
    {
        m_color = color;
    }
    Canvas* GetCanvas() const;
    // Names this graphic to the renderer's caches; unique in the process, never reused (addresses are).
    uint64_t DrawId() const
    {
        return m_drawId;
    }

  private:
    static uint64_t NextDrawId();

    Color m_tint = Color::White();
    uint64_t m_drawId = NextDrawId();
};
} // namespace platform
