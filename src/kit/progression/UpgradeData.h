#pragma once

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VXGameplay
{
// Cost of the next level. The first rule that applies wins: manual entries, exponential, quadratic, linear.
struct UpgradeCost
{
    bool exponential = false;
    bool quadratic = false;
    std::int64_t initialValue = 0;
    float increaseValue = 0.0f;
    std::int32_t gamesPlayedThisBootBeforeAdsOffered = 0;       // for callers only
    std::int32_t attemptsWhilstAvailableBeforeUpgradeHint = -1; // -1 switches the repeat hint off
    std::vector<float> manualEntry;
};
PLATFORM_RECORD(UpgradeCost, FIELD(exponential), FIELD(quadratic), FIELD(initialValue), FIELD(increaseValue),
                FIELD(gamesPlayedThisBootBeforeAdsOffered), FIELD(attemptsWhilstAvailableBeforeUpgradeHint),
                FIELD(manualEntry))

// Value (benefit) at a level, by the same rules.
struct UpgradeValue
{
    bool exponential = false;
    bool quadratic = false;
    float initialValue = 0.0f;
    float increaseValue = 0.0f;
    std::vector<float> manualEntry;
};
PLATFORM_RECORD(UpgradeValue, FIELD(exponential), FIELD(quadratic), FIELD(initialValue), FIELD(increaseValue),
                FIELD(manualEntry))

// Optional cap: at `maxLevel` buying stops, or with `cappedInternal` only the value handed out stops growing.
struct UpgradeLevelCap
{
    bool isCapped = false;
    bool cappedInternal = false;
    std::int32_t maxLevel = 0;
};
PLATFORM_RECORD(UpgradeLevelCap, FIELD(isCapped), FIELD(cappedInternal), FIELD(maxLevel))

// Designer asset describing one upgrade: its cost, value and cap curves and how they are shown.
class UpgradeData final : public platform::Asset
{
  public:
    std::string m_costFormat = "${0}";    // {0} receives the formatted cost
    std::string m_benefitFormat = "{0}s"; // {0} receives the value
    std::string m_name = "override me";
    UpgradeCost m_cost;
    UpgradeValue m_value;
    UpgradeLevelCap m_levelCap;
    bool m_freeUpgradeAfterUpgrading = false;
    std::int32_t m_order = -1; // sibling index of the upgrade's button; negative leaves it in place

    // Levels below 0 count as level 0; counts past the 64-bit range saturate.
    std::int64_t GetCost(std::int32_t level) const;
    float GetValue(std::int32_t level, bool capped) const;
    bool IsAtLevelCap(std::int32_t level) const;
    // The cost in the number format `formatOption` (empty: plain digits), put into m_costFormat.
    std::string GetCostFormatted(std::int32_t level, const std::string& formatOption) const;
    // The uncapped value in general form, put into m_benefitFormat.
    std::string GetValueFormatted(std::int32_t level) const;

    void SetUpgradeCostObject(const UpgradeCost& cost)
    {
        m_cost = cost;
    }
    void SetUpgradeValueObject(const UpgradeValue& value)
    {
        m_value = value;
    }
    void SetUpgradeLevelCapObject(const UpgradeLevelCap& levelCap)
    {
        m_levelCap = levelCap;
    }
    void SetCostFormatString(const std::string& format)
    {
        m_costFormat = format;
    }
    void SetBenefitFormatString(const std::string& format)
    {
        m_benefitFormat = format;
    }
    void SetName(const std::string& name)
    {
        m_name = name;
    }
    void SetFreeUpgradeAfterUpgrading(bool free)
    {
        m_freeUpgradeAfterUpgrading = free;
    }
    void SetOrder(std::int32_t order)
    {
        m_order = order;
    }

    const std::string& GetName() const
    {
        return m_name;
    }
    std::int32_t GetOrder() const
    {
        return m_order;
    }
    bool GetFreeUpgradeAfterUpgrading() const
    {
        return m_freeUpgradeAfterUpgrading;
    }
    std::int32_t GetAttemptsWhilstAvailableBeforeUpgradeHint() const
    {
        return m_cost.attemptsWhilstAvailableBeforeUpgradeHint;
    }
    std::int32_t GetGamesPlayedThisBootForVideoReward() const
    {
        return m_cost.gamesPlayedThisBootBeforeAdsOffered;
    }
};
} // namespace VXGameplay
