#pragma once

#include "BucketBase.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{
class PreferenceStore;
}

namespace VXCore::SaveData
{
class SaveDataInterface;

// Owns the buckets, knows which bucket holds each value key, and loads and flushes them through the platform's
// preference store.
class SaveDataManager
{
  public:
    explicit SaveDataManager(platform::PreferenceStore& preferences);
    ~SaveDataManager();
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    // Creates the framework buckets, then the project's from `projectDelegate` (may be null), lets every bucket
    // register its keys and loads every bucket, all in bucket order. An unreadable bucket starts empty.
    void Initialise(SaveDataInterface* projectDelegate);

    // Adds `bucket` under its storage key. A bucket whose storage key is already present replaces the earlier one
    // (in its place) only when `allowReplace` is set; otherwise it is not added and false is returned.
    bool AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplace);

    // The bucket that registered the value key `key`, or null.
    BucketBase* GetBucketForKey(std::string_view key) const;
    // The bucket stored under `storageKey`, or null.
    BucketBase* GetBucket(std::string_view storageKey) const;
    const std::vector<std::unique_ptr<BucketBase>>& GetBuckets() const
    {
        return m_buckets;
    }

    // Flush: every bucket marked for saving writes its entry, then the preference store is persisted. Returns
    // whether the preference store was saved.
    bool SaveAllBuckets();
    // Whether a bucket or the preference store holds a change the last flush did not write.
    bool HasUnsavedChanges() const;

    platform::PreferenceStore& GetPreferences() const
    {
        return m_preferences;
    }

  private:
    platform::PreferenceStore& m_preferences;
    SaveDataInterface* m_delegate = nullptr;
    KeyBucketDictionary m_keyBucketDict;
    std::map<std::string, BucketBase*, std::less<>> m_storageKeyBucketDict;
    std::vector<std::unique_ptr<BucketBase>> m_buckets;
};
} // namespace VXCore::SaveData
