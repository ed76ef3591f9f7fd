#pragma once

#include "kit/progression/UpgradeData.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VXGameplay
{
// Kit gallery: what a game scene does at start-up for the progression kit. It registers the upgrades (one of them
// may pay offline earnings) and the resources, then configures the upgrade manager, so that the rows' widgets
// find them when they are created.
class ProgressionGallerySetup final : public platform::Component
{
  public:
    struct UpgradeEntry
    {
        std::string name;
        std::shared_ptr<UpgradeData> data;
        std::int32_t defaultLevel = 0;
        bool offlineEarnings = false;
    };

    std::vector<UpgradeEntry> m_upgrades;
    std::vector<std::string> m_resources;

  protected:
    void Awake() override;
};
PLATFORM_RECORD(ProgressionGallerySetup::UpgradeEntry, FIELD(name), FIELD(data), FIELD(defaultLevel),
                FIELD(offlineEarnings))
} // namespace VXGameplay
