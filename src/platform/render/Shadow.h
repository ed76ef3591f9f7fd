#pragma once

#include "platform/scene/Component.h"

namespace platform
{
// A UI effect on the graphic of its node (a text or an image): a copy drawn behind it in `m_effectColor`,
// moved by `m_effectDistance` canvas units (x right, y up).
class Shadow : public Component
{
  public:
    Color m_effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 m_effectDistance{1.0f, -1.0f};
    bool m_useGraphicAlpha = true; // the copy fades with the graphic

    // The copies to draw, as offsets in canvas units: one for a shadow, eight around for an outline.
    virtual int CopyCount() const
    {
        return 1;
    }
    virtual Vector2 CopyOffset(int /*index*/) const
    {
        return m_effectDistance;
    }
};

// A UI effect that rings the graphic with copies in all eight directions, as outlined labels have.
class Outline final : public Shadow
{
  public:
    int CopyCount() const override
    {
        return 8;
    }
    Vector2 CopyOffset(int index) const override;
};
} // namespace platform
