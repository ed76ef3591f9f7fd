#pragma once

#include "platform/data/Asset.h"
#include "platform/data/TemplateRef.h"

#include <string>

namespace VXGameplay
{
// Designer asset: one cosmetic item.
class CosmeticData final : public platform::Asset
{
  public:
    std::string clientID;             // unique; the key used everywhere else
    std::string localKey;             // display name, shown as it is
    platform::TemplateRef itemObject; // the scene object that represents the item
    std::string displayImage;         // sprite resource path shown in pop-ups and reward items
};
} // namespace VXGameplay
