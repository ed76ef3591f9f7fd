#pragma once

#include "platform/scene/Component.h"

namespace platform
{
// Size hints for the layout group around this element. Negative values leave a hint unset.
class LayoutElement final : public Component
{
  public:
    bool m_ignoreLayout = false; // the group neither places nor sizes this element
    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
};
} // namespace platform
