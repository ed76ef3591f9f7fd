#pragma once

#include "LayoutGroup.h"

namespace platform
{
// A row: children from the left (from the right with m_reverseArrangement), as a bar of buttons.
class HorizontalLayoutGroup final : public LayoutGroup
{
  public:
    HorizontalLayoutGroup() : LayoutGroup(0)
    {
    }
};
} // namespace platform
