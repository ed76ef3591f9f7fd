#pragma once

#include "KitDelegates.h"
#include "UpgradeData.h"

#include "core/SceneSingleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VXGameplay
{
// Registers upgrades by name, keeps and persists their levels ("upgrade_manager_upgrade", sub-key the name),
// evaluates and formats their curves and announces every level gained. One registered upgrade may pay offline
// earnings: its value is the coins earned per minute away. A name that was never registered is refused with an
// error in the log naming it (reads give 0, "" or false). A `level` below 0 means the current level.
class UpgradeManager final : public VXCore::SceneSingleton<UpgradeManager>
{
  public:
    static constexpr std::int32_t MIN_TIME_AWAY = 60;   // seconds away at or below which nothing is paid
    static constexpr std::int32_t MAX_TIME_AWAY = 7200; // most seconds paid for

    // Raised with the upgrade's name after each level gained.
    static inline StringDelegate UpgradeUpgraded;

    // Refused (with an error) for a name already registered or missing data.
    void Register(const std::string& name, std::shared_ptr<UpgradeData> upgradeData, std::int32_t defaultLevel);
    void RegisterOfflineEarnings(const std::string& name, std::shared_ptr<UpgradeData> upgradeData,
                                 std::int32_t defaultLevel);
    // Marks the manager ready; then checks the offline earnings when an offline-earnings upgrade is registered.
    void Configure(bool useLocalisedStrings);
    bool IsRegistered(const std::string& upgradeName) const
    {
        return m_upgradeIndex.count(upgradeName) > 0;
    }

    std::int32_t GetLevel(const std::string& upgradeName) const;
    std::int64_t GetCost(const std::string& upgradeName, std::int32_t level) const;
    // The capped value.
    float GetValue(const std::string& upgradeName, std::int32_t level) const;
    std::string GetCostFormatted(const std::string& upgradeName, std::int32_t level, const std::string& format) const;
    // The uncapped value, formatted.
    std::string GetValueFormatted(const std::string& upgradeName, std::int32_t level) const;
    bool IsAtLevelCap(const std::string& upgradeName) const;
    std::string GetName(const std::string& upgradeName) const;
    std::int32_t GetOrder(const std::string& upgradeName) const;
    bool GetFreeUpgradeAfterUpgrading(const std::string& upgradeName) const;
    std::int32_t GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& upgradeName) const;
    std::int32_t GetGamesPlayedThisBootForVideoReward(const std::string& upgradeName) const;

    // One level up, stored and announced; charges nothing and ignores the cap.
    void Upgrade(const std::string& upgradeName, bool videoReward);
    const std::string& GetLastUpgradeType() const
    {
        return m_lastUpgrade;
    }
    void LastUpgradePurchasedForVideo(const std::string& type);
    bool Localised() const
    {
        return m_useLocalisedStrings;
    }

    // Offline earnings: pays for the time since "while_away_time_stamp" through the offline-earnings pop-up
    // when it is over a minute (at most two hours); never writes the stamp itself.
    void CheckOfflineEarnings();
    void ResetOfflineTime();
    bool HasOfflineEarnings() const
    {
        return m_hasOfflineEarnings;
    }
    const std::string& OfflineEarningsKey() const
    {
        return m_offlineEarningsKey;
    }

    static void SendUpgradeUpgraded(const std::string& upgradeName);

  protected:
    void OnApplicationPause(bool paused) override;

  private:
    // The registration index of a name; -1 (after logging) for any other.
    std::int32_t Find(const std::string& upgradeName, const char* operation) const;
    const UpgradeData* DataOf(const std::string& upgradeName, const char* operation) const;
    std::int32_t LevelOrCurrent(std::int32_t index, std::int32_t level) const;

    std::map<std::string, std::int32_t> m_upgradeIndex;
    std::vector<std::int32_t> m_upgradeLevel;
    std::vector<std::shared_ptr<UpgradeData>> m_upgradeData;
    std::int32_t m_nUpgrades = 0;
    bool m_useLocalisedStrings = false;
    bool m_initialised = false;
    std::string m_lastUpgrade;

    std::string m_offlineEarningsKey;
    float m_minTimeAway = 0.0f;
    float m_maxTimeAway = 0.0f;
    bool m_hasOfflineEarnings = false;
};
} // namespace VXGameplay
