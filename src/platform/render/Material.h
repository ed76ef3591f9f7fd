#pragma once

#include "platform/data/Asset.h"
#include "platform/math/Math.h"

#include <memory>
#include <string>

namespace platform
{
// Surface settings shared by every renderer that names the asset ("Materials/Line").
class Material final : public Asset
{
  public:
    Color m_color = Color::White(); // the main colour
    std::string m_shader = "Sprites/Default";

    // A separate material with the same settings, for a renderer's own instance.
    std::shared_ptr<Material> Clone() const;
};
} // namespace platform
