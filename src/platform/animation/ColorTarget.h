#pragma once

#include "platform/math/Math.h"

namespace platform
{
// A component whose colour clips may drive (UI images and texts, sprites). The animator finds the first
// component on a curve's target node that implements this, when it binds its clips.
class ColorTarget
{
  public:
    virtual ~ColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};
} // namespace platform
