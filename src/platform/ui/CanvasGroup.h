#pragma once

#include "platform/scene/Component.h"

namespace platform
{
// Fades, locks or lets the pointer pass through a whole subtree of UI, as pop-ups do while they open and close.
// Groups combine with the groups above them unless `m_ignoreParentGroups` is set.
class CanvasGroup final : public Component
{
  public:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;

    // The combined effect of the active, enabled groups on a node and its ancestors.
    static float AlphaAt(const Node& node);
    static bool InteractableAt(const Node& node);
    static bool BlocksRaycastsAt(const Node& node);
};
} // namespace platform
