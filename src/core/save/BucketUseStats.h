/*
 * Gives the usage statistics their storage key and value keys, while holding, loading and writing
 * the values is left to BucketBase.
 */
#pragma once

#include "BucketBase.h"

namespace VXCore::SaveData
{
// Usage statistics of the installation, kept by the statistics manager.
class BucketUseStats final : public BucketBase
{
  public:
    // Names the saved entry; with another string, LoadFromDisk would miss existing data and start
    // empty.
    static constexpr const char* BUCKET_KEY = "BUCKET_USE_STATS";

    static constexpr const char* SESSION_COUNT = "stats_session_count";
    static constexpr const char* BOOT_COUNT = "stats_boot_count";
    static constexpr const char* INSTALL_TIME = "stats_install_time";
    // Begins with SESSION_COUNT's whole string, so CutLegacyKey must prefer the longest match to
    // tell them apart.
    static constexpr const char* SESSION_COUNT_THIS_VERSION = "stats_session_count_this_version";
    static constexpr const char* BOOT_COUNT_THIS_VERSION = "stats_boot_count_this_version";
    static constexpr const char* SESSION_FINISHED_TIME_STAMP = "stats_session_finished_time_stamp";
    // From here on the strings lack the "stats_" prefix.
    static constexpr const char* ACCUMULATIVE_SESSION_TIME = "accumulative_session_time";
    static constexpr const char* TOTAL_NUMBER_OF_PLAYS = "total_number_of_plays";
    static constexpr const char* INTERSTITIALS_WATCHED = "interstitials_watched";
    static constexpr const char* CURRENT_INSTALL_VERSION = "current_install_version";
    static constexpr const char* ORIGINAL_INSTALL_VERSION = "original_install_version";

    // A key not registered here is not found through GetBucketForKey.
    void AddKeys(KeyBucketDictionary& keyBucketDict) override;
    std::string GetBucketKey() const override
    {
        return BUCKET_KEY;
    }
};
} // namespace VXCore::SaveData
