/*
 * Fills the managers from the component's lists. Configure must come last, because it may check
 * the offline earnings at once and needs the paying upgrade registered by then.
 */
#include "ProgressionGallerySetup.h"

#include "kit/progression/ResourcesManager.h"
#include "kit/progression/UpgradeManager.h"

namespace VXGameplay
{
void ProgressionGallerySetup::Awake()
{
    // Both managers must exist before this Awake runs.
    UpgradeManager& upgrades = *UpgradeManager::Instance();
    for (const UpgradeEntry& entry : m_upgrades)
    {
        // If several entries are marked, the last one becomes the paying upgrade.
        if (entry.offlineEarnings)
            upgrades.RegisterOfflineEarnings(entry.name, entry.data, entry.defaultLevel);
        else
            upgrades.Register(entry.name, entry.data, entry.defaultLevel);
    }
    ResourcesManager& resources = *ResourcesManager::Instance();
    for (const std::string& resource : m_resources)
        resources.RegisterResource(resource);
    upgrades.Configure(false);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::ProgressionGallerySetup, FIELD(m_upgrades), FIELD(m_resources))
