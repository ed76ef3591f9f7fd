/*
 * Registers the usage-statistics keys that UseStatsManager reads and writes. A new statistic
 * belongs in this list too, so that its key leads to this bucket.
 */
#include "BucketUseStats.h"

namespace VXCore::SaveData
{
void BucketUseStats::AddKeys(KeyBucketDictionary& keyBucketDict)
{
    for (const char* key :
         {SESSION_COUNT, BOOT_COUNT, INSTALL_TIME, SESSION_COUNT_THIS_VERSION, BOOT_COUNT_THIS_VERSION,
          SESSION_FINISHED_TIME_STAMP, ACCUMULATIVE_SESSION_TIME, TOTAL_NUMBER_OF_PLAYS, INTERSTITIALS_WATCHED,
          CURRENT_INSTALL_VERSION, ORIGINAL_INSTALL_VERSION})
    {
        RegisterKey(keyBucketDict, key);
    }
}
} // namespace VXCore::SaveData
