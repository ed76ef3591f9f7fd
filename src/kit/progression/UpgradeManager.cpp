/*
 * Keeps the registered upgrades and their current levels, and answers questions about them by
 * name. A name maps to an index shared by two parallel lists, one of levels and one of data
 * assets; Register fills them and restores the stored level. Queries resolve the name through Find
 * and pass the level on to UpgradeData, and Upgrade raises a level, stores it and announces it. An
 * unregistered name is logged and gets a neutral answer, so registration has to come before use.
 */
#include "UpgradeManager.h"

#include "KitArithmetic.h"

#include "core/Tovaro.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
using VXCore::Tovaro;
using Keys = BucketGameplaySubmodule;

// Both refusals come before anything is added, so the index map and the two lists stay in step.
// Since null data is turned away here, the queries can dereference an entry without checking it.
void UpgradeManager::Register(const std::string& name, std::shared_ptr<UpgradeData> upgradeData,
                              std::int32_t defaultLevel)
{
    if (IsRegistered(name))
    {
        platform::Log::Error("UpgradeManager: upgrade \"" + name + "\" is already registered; the first stays");
        return;
    }
    if (!upgradeData)
    {
        platform::Log::Error("UpgradeManager: upgrade \"" + name + "\" has no upgrade data and is not registered");
        return;
    }
    // The count before the increment is the slot both push_backs are about to fill: the third
    // upgrade gets index 2. `defaultLevel` is the fallback for a name with no stored level.
    m_upgradeIndex.emplace(name, m_nUpgrades);
    m_upgradeLevel.push_back(Tovaro::GetInt(Keys::UPGRADE_MANAGER_UPGRADE, defaultLevel, name));
    m_upgradeData.push_back(std::move(upgradeData));
    ++m_nUpgrades;
}

void UpgradeManager::Configure(bool useLocalisedStrings)
{
    m_useLocalisedStrings = useLocalisedStrings;
    m_initialised = true;
    // Runs last, so CheckOfflineEarnings finds both settings above already in place.
    if (m_hasOfflineEarnings)
        CheckOfflineEarnings();
}

// `operation` is a verb phrase completing the log message: "read the level of" gives "cannot read
// the level of upgrade ...". The result is -1 for an unknown name, which callers must test before
// indexing.
std::int32_t UpgradeManager::Find(const std::string& upgradeName, const char* operation) const
{
    const auto it = m_upgradeIndex.find(upgradeName);
    if (it != m_upgradeIndex.end())
        return it->second;
    platform::Log::Error(std::string("UpgradeManager: cannot ") + operation + " upgrade \"" + upgradeName +
                         "\": it was never registered");
    return -1;
}

// The pointer is borrowed; the shared pointer in m_upgradeData keeps the asset alive.
const UpgradeData* UpgradeManager::DataOf(const std::string& upgradeName, const char* operation) const
{
    const std::int32_t index = Find(upgradeName, operation);
    return index < 0 ? nullptr : m_upgradeData[static_cast<size_t>(index)].get();
}

// A negative level means the current one: at level 4, passing -1 evaluates level 4, while 0
// evaluates level 0. The index must already be valid.
std::int32_t UpgradeManager::LevelOrCurrent(std::int32_t index, std::int32_t level) const
{
    return level < 0 ? m_upgradeLevel[static_cast<size_t>(index)] : level;
}

std::int32_t UpgradeManager::GetLevel(const std::string& upgradeName) const
{
    const std::int32_t index = Find(upgradeName, "read the level of");
    // 0 is also a real level, so a caller that must tell the two apart checks IsRegistered first,
    // as UpgradeButton does.
    return index < 0 ? 0 : m_upgradeLevel[static_cast<size_t>(index)];
}

std::int64_t UpgradeManager::GetCost(const std::string& upgradeName, std::int32_t level) const
{
    const std::int32_t index = Find(upgradeName, "price");
    return index < 0 ? 0 : m_upgradeData[static_cast<size_t>(index)]->GetCost(LevelOrCurrent(index, level));
}

float UpgradeManager::GetValue(const std::string& upgradeName, std::int32_t level) const
{
    const std::int32_t index = Find(upgradeName, "value");
    // Passing true applies an internal cap. GetValueFormatted does not, so with a cap at 10 and
    // level 12 this returns the value of level 10 while the text shows that of level 12.
    return index < 0 ? 0.0f : m_upgradeData[static_cast<size_t>(index)]->GetValue(LevelOrCurrent(index, level), true);
}

std::string UpgradeManager::GetCostFormatted(const std::string& upgradeName, std::int32_t level,
                                             const std::string& format) const
{
    const std::int32_t index = Find(upgradeName, "format the cost of");
    return index < 0
               ? std::string()
               : m_upgradeData[static_cast<size_t>(index)]->GetCostFormatted(LevelOrCurrent(index, level), format);
}

std::string UpgradeManager::GetValueFormatted(const std::string& upgradeName, std::int32_t level) const
{
    const std::int32_t index = Find(upgradeName, "format the value of");
    return index < 0 ? std::string()
                     : m_upgradeData[static_cast<size_t>(index)]->GetValueFormatted(LevelOrCurrent(index, level));
}

bool UpgradeManager::IsAtLevelCap(const std::string& upgradeName) const
{
    const std::int32_t index = Find(upgradeName, "check the cap of");
    // The index test comes first so that -1 never reaches the lists; an unknown upgrade counts as
    // not capped.
    return index >= 0 &&
           m_upgradeData[static_cast<size_t>(index)]->IsAtLevelCap(m_upgradeLevel[static_cast<size_t>(index)]);
}

std::string UpgradeManager::GetName(const std::string& upgradeName) const
{
    const UpgradeData* data = DataOf(upgradeName, "name");
    return data ? data->GetName() : std::string();
}

std::int32_t UpgradeManager::GetOrder(const std::string& upgradeName) const
{
    const UpgradeData* data = DataOf(upgradeName, "order");
    return data ? data->GetOrder() : -1;
}

bool UpgradeManager::GetFreeUpgradeAfterUpgrading(const std::string& upgradeName) const
{
    const UpgradeData* data = DataOf(upgradeName, "read the free-upgrade flag of");
    return data && data->GetFreeUpgradeAfterUpgrading();
}

std::int32_t UpgradeManager::GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& upgradeName) const
{
    const UpgradeData* data = DataOf(upgradeName, "read the hint threshold of");
    // The fallback -1 is the setting that switches the repeat hint off.
    return data ? data->GetAttemptsWhilstAvailableBeforeUpgradeHint() : -1;
}

std::int32_t UpgradeManager::GetGamesPlayedThisBootForVideoReward(const std::string& upgradeName) const
{
    const UpgradeData* data = DataOf(upgradeName, "read the video-reward games of");
    return data ? data->GetGamesPlayedThisBootForVideoReward() : 0;
}

// Neither charges nor tests the cap; CoinPurchase does both before calling.
void UpgradeManager::Upgrade(const std::string& upgradeName, bool /*videoReward*/)
{
    const std::int32_t index = Find(upgradeName, "upgrade");
    if (index < 0)
        return;
    std::int32_t& level = m_upgradeLevel[static_cast<size_t>(index)];
    // The level is raised and stored before the event, so listeners that query it get the new one.
    // The reference is not used after the event, so a listener that registers another upgrade and
    // makes the list reallocate does no harm here.
    level = SaturatingAdd(level, 1);
    Tovaro::SetInt(Keys::UPGRADE_MANAGER_UPGRADE, level, upgradeName);
    SendUpgradeUpgraded(upgradeName);
    // Set after the event, so during it m_lastUpgrade still holds its earlier value.
    m_lastUpgrade = upgradeName;
}

void UpgradeManager::LastUpgradePurchasedForVideo(const std::string& type)
{
    // Clears the record just for a matching name; if another upgrade was raised since, that one
    // stays recorded.
    if (m_lastUpgrade == type)
        m_lastUpgrade.clear();
}

void UpgradeManager::SendUpgradeUpgraded(const std::string& upgradeName)
{
    UpgradeUpgraded.Raise(upgradeName);
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::UpgradeManager, method("CheckOfflineEarnings", &Self::CheckOfflineEarnings),
                   method("ResetOfflineTime", &Self::ResetOfflineTime))
