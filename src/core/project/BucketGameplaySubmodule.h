/*
 * Names the storage entry and the value keys of the gameplay kit's bucket; AddKeys registers them
 * all. The texts are what saved data is looked up by, so changing one leaves values saved under
 * the old text unread.
 */
#pragma once

#include "core/save/BucketBase.h"

// The gameplay kit's values: bank, progress, upgrades, offline earnings, unlocks, cosmetics and progress rewards.
class BucketGameplaySubmodule final : public VXCore::SaveData::BucketBase
{
  public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAMEPLAYSUBMODULE";

    static constexpr const char* SIMPLE_BANK_MONEY = "simple_bank_money";
    static constexpr const char* PROGRESS_MANAGER_LEVEL = "progress_manager_level";
    static constexpr const char* PROGRESS_MANAGER_STAGE = "progress_manager_stage";
    static constexpr const char* UPGRADE_MANAGER_UPGRADE = "upgrade_manager_upgrade";
    static constexpr const char* WHILE_AWAY_TIME_STAMP = "while_away_time_stamp";
    static constexpr const char* UPGRADE_PURCHASED = "upgrade_purchased";
    // The text ends in "cost" although the constant says COUNT; saved values are found by the
    // text, so it has to stay.
    static constexpr const char* UPGRADE_UNAFFORD_COUNT = "upgrade_unafford_cost";
    static constexpr const char* UNLOCKED_ITEMS = "unlocked_items";
    static constexpr const char* SKIPPED_ITEMS = "skipped_items";
    static constexpr const char* CURRENT_COSMETIC_ITEM = "current_cosmetic";
    static constexpr const char* PRIZE_BOX_KEYS = "prize_box_keys";
    static constexpr const char* PRIZE_BOX_CURRENT_INDEX = "prize_box_current_index";
    // Here too the text, ending in "progress", differs from the constant's name and is the part
    // that must not change.
    static constexpr const char* PROGRESS_REWARD_CURRENT_PERCENT = "progress_reward_current_progress";
    static constexpr const char* SEEN_COSMETICS = "seen_cosmetics";
    static constexpr const char* DOUBLE_BUTTON_IGNORE_COUNT = "double_button_ignore_count";
    static constexpr const char* VISITS_TO_PRIZE_BOX_SCREEN = "visits_to_prize_box_screen";
    static constexpr const char* COSMETIC_UNLOCK_INDEX = "cosmetic_unlock_index";
    // This text begins with the whole of VISITS_TO_PRIZE_BOX_SCREEN, so CutLegacyKey has to prefer
    // the longest match to tell the two apart.
    static constexpr const char* VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC = "visits_to_prize_box_screen_no_cosmetic";
    static constexpr const char* UPGRADE_AFFORD_COUNT = "upgrade_afford_cost";

    void AddKeys(VXCore::SaveData::KeyBucketDictionary& keyBucketDict) override;
    std::string GetBucketKey() const override
    {
        return BUCKET_KEY;
    }
};
