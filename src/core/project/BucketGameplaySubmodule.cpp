/*
 * Registers the gameplay kit's keys in a single loop over the constants of the class.
 */
#include "BucketGameplaySubmodule.h"

void BucketGameplaySubmodule::AddKeys(VXCore::SaveData::KeyBucketDictionary& keyBucketDict)
{
    // A new constant must be added here as well: HandleLegacyServerData drops server values whose
    // key starts with no registered key.
    for (const char* key : {SIMPLE_BANK_MONEY, PROGRESS_MANAGER_LEVEL, PROGRESS_MANAGER_STAGE, UPGRADE_MANAGER_UPGRADE,
                            WHILE_AWAY_TIME_STAMP, UPGRADE_PURCHASED, UPGRADE_UNAFFORD_COUNT, UNLOCKED_ITEMS,
                            SKIPPED_ITEMS, CURRENT_COSMETIC_ITEM, PRIZE_BOX_KEYS, PRIZE_BOX_CURRENT_INDEX,
                            PROGRESS_REWARD_CURRENT_PERCENT, SEEN_COSMETICS, DOUBLE_BUTTON_IGNORE_COUNT,
                            VISITS_TO_PRIZE_BOX_SCREEN, COSMETIC_UNLOCK_INDEX, VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC,
                            UPGRADE_AFFORD_COUNT})
    {
        RegisterKey(keyBucketDict, key);
    }
}
