/*
 * Checks which buckets SaveDataManager holds after Initialise, with and without a project that
 * supplies its own. The project here offers one bucket whose storage key is already taken by a
 * framework bucket, and its AllowsBucketReplacement answer decides which of the two stays. The
 * tests then look buckets up by position, by storage key and by value key, which must agree with
 * each other.
 */
#include "core/save/SaveDataManager.h"

#include "core/save/BucketUseStats.h"
#include "core/save/SaveDataInterface.h"
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

using namespace VXCore::SaveData;

namespace
{
// A project bucket that reuses a framework bucket's storage key.
class ReplacementStats final : public BucketBase
{
  public:
    void AddKeys(KeyBucketDictionary& keyBucketDict) override
    {
        RegisterKey(keyBucketDict, "replacement_key");
    }
    std::string GetBucketKey() const override
    {
        return BucketUseStats::BUCKET_KEY;
    }
};

class ReplacingProject final : public SaveDataInterface
{
  public:
    // The flag lets one class play both a project that permits replacement and one that does not.
    explicit ReplacingProject(bool allowed) : m_allowed(allowed)
    {
    }
    void CreateProjectBuckets(std::vector<std::unique_ptr<BucketBase>>& bucketsToAdd) override
    {
        bucketsToAdd.push_back(std::make_unique<ReplacementStats>());
    }
    bool AllowsBucketReplacement() const override
    {
        return m_allowed;
    }

  private:
    bool m_allowed;
};
} // namespace

TEST(SaveDataManager, BucketWithATakenStorageKeyReplacesTheFirstOnlyWhenAllowed)
{
    for (const bool allowed : {false, true})
    {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        platform::PreferenceStore preferences;
        ReplacingProject project(allowed);
        SaveDataManager manager(preferences);
        manager.Initialise(&project);

        // The count is 4 in both runs: a permitted bucket takes over the slot of the old one, at
        // index 1, and a refused one is not added.
        ASSERT_EQ(manager.GetBuckets().size(), 4u);
        const BucketBase* second = manager.GetBuckets()[1].get();
        EXPECT_EQ(manager.GetBucket(BucketUseStats::BUCKET_KEY), second);
        EXPECT_EQ(dynamic_cast<const ReplacementStats*>(second) != nullptr, allowed);
        EXPECT_EQ(manager.GetBucketForKey("replacement_key") != nullptr, allowed);
        // Value keys follow the bucket that stays. After a replacement the keys of the old bucket
        // are gone, so BOOT_COUNT finds nothing; after a refusal "replacement_key" is the unknown
        // one.
        EXPECT_EQ(manager.GetBucketForKey(BucketUseStats::BOOT_COUNT) != nullptr, !allowed);
    }
}

TEST(SaveDataManager, WithoutProjectProviderHoldsOnlyTheFrameworkBuckets)
{
    platform::PreferenceStore preferences;
    SaveDataManager manager(preferences);
    manager.Initialise(nullptr);
    EXPECT_EQ(manager.GetBuckets().size(), 4u);
    // This key belongs to a project bucket, so without a provider the lookup gives null instead of
    // failing.
    EXPECT_EQ(manager.GetBucketForKey("progress_manager_level"), nullptr);
}
