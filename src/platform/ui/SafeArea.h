#pragma once

#include "UILayout.h"

#include "platform/scene/Component.h"

namespace platform
{
// Fits its RectTransform to the part of the screen free of notches and rounded corners, on every layout, so
// a changed safe area or screen size is followed.
class SafeArea final : public Component
{
  public:
    bool m_conformX = true; // off: keep the parent's full width
    bool m_conformY = true; // off: keep the parent's full height

    // Sets the anchors so the rectangle covers the safe area, given the parent's frame.
    void Fit(const UIFrame& parent);
};
} // namespace platform
