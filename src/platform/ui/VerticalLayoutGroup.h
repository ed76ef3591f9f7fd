#pragma once

#include "LayoutGroup.h"

namespace platform
{
// A column: children from the top down.
class VerticalLayoutGroup final : public LayoutGroup
{
  public:
    VerticalLayoutGroup() : LayoutGroup(1)
    {
    }
    float MinHeight() const
    {
        return MinSizeAlong(1);
    }
    float PreferredHeight() const
    {
        return PreferredSizeAlong(1);
    }
    float PreferredWidth() const
    {
        return PreferredSizeAlong(0);
    }
};
} // namespace platform
