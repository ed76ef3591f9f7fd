/*
 * Builds the set of save buckets, maps value keys and storage keys to them, and moves their
 * contents to and from the preference store. Initialise works in separate passes: all buckets are
 * added, then all keys registered, then all values loaded, and only then does maintenance run. The
 * vector owns the buckets and fixes their order, while both dictionaries hold plain pointers into
 * it, so AddBucket has to keep the three in step. Saving goes from the buckets into the preference
 * store and from there to disk.
 */
#include "SaveDataManager.h"

#include "BucketAudio.h"
#include "BucketDevice.h"
#include "BucketHaptic.h"
#include "BucketUseStats.h"
#include "SaveDataInterface.h"

#include "platform/app/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>

namespace VXCore::SaveData
{
// Only a reference is kept, so the preference store must outlive the manager.
SaveDataManager::SaveDataManager(platform::PreferenceStore& preferences) : m_preferences(preferences)
{
}

SaveDataManager::~SaveDataManager() = default;

void SaveDataManager::Initialise(SaveDataInterface* projectDelegate)
{
    m_delegate = projectDelegate;

    // 1. Buckets: the framework's, then the project's.
    AddBucket(std::make_unique<BucketDevice>(), false);
    AddBucket(std::make_unique<BucketUseStats>(), false);
    AddBucket(std::make_unique<BucketAudio>(), false);
    AddBucket(std::make_unique<BucketHaptic>(), false);
    if (m_delegate)
    {
        std::vector<std::unique_ptr<BucketBase>> projectBuckets;
        m_delegate->CreateProjectBuckets(projectBuckets);
        for (auto& bucket : projectBuckets)
        {
            // The delegate is asked for each bucket. Its answer also governs clashes between two
            // project buckets, not just those with the framework's.
            AddBucket(std::move(bucket), m_delegate->AllowsBucketReplacement());
        }
    }

    // 2. Keys, in bucket order.
    for (const auto& bucket : m_buckets)
    {
        bucket->AddKeys(m_keyBucketDict);
    }

    // 3. Values from disk, then the buckets' own maintenance.
    for (const auto& bucket : m_buckets)
    {
        bucket->LoadFromDisk(m_preferences);
    }
    // A separate loop, so that maintenance on an early bucket finds the later ones already loaded.
    for (const auto& bucket : m_buckets)
    {
        bucket->RemoveAnyOldKeys();
        bucket->TransferAnyKeysToAnotherBucket();
    }
}

// Files the bucket only; registering its keys and loading its values are left to the later passes
// of Initialise.
bool SaveDataManager::AddBucket(std::unique_ptr<BucketBase> bucket, bool allowReplace)
{
    if (!bucket)
    {
        return false;
    }
    const std::string storageKey = bucket->GetBucketKey();
    const auto existing = m_storageKeyBucketDict.find(storageKey);
    if (existing == m_storageKeyBucketDict.end())
    {
        // The pointer is taken before the move below empties the local; moving the unique_ptr does
        // not change the bucket's address.
        m_storageKeyBucketDict.emplace(storageKey, bucket.get());
        m_buckets.push_back(std::move(bucket));
        return true;
    }
    if (!allowReplace)
    {
        platform::Log::Error("Save bucket \"" + storageKey + "\" already exists; the second one was not added");
        return false;
    }

    BucketBase* replaced = existing->second;
    // Removes the value keys that point to the old bucket, which is destroyed further down;
    // leaving them would make GetBucketForKey return a dangling pointer.
    for (auto it = m_keyBucketDict.begin(); it != m_keyBucketDict.end();)
    {
        it = it->second == replaced ? m_keyBucketDict.erase(it) : std::next(it);
    }
    existing->second = bucket.get();
    // The old bucket is found because each one in the dictionary is also in the vector. Assigning
    // to its slot destroys it and keeps its place in the load and save order.
    const auto slot = std::find_if(m_buckets.begin(), m_buckets.end(),
                                   [replaced](const auto& candidate) { return candidate.get() == replaced; });
    *slot = std::move(bucket);
    return true;
}

// The manager keeps ownership, and the pointer is no longer valid once AddBucket replaces that
// bucket.
BucketBase* SaveDataManager::GetBucketForKey(std::string_view key) const
{
    const auto found = m_keyBucketDict.find(key);
    return found == m_keyBucketDict.end() ? nullptr : found->second;
}

BucketBase* SaveDataManager::GetBucket(std::string_view storageKey) const
{
    const auto found = m_storageKeyBucketDict.find(storageKey);
    return found == m_storageKeyBucketDict.end() ? nullptr : found->second;
}

bool SaveDataManager::SaveAllBuckets()
{
    for (const auto& bucket : m_buckets)
    {
        // Unchanged buckets are skipped, but the preference store is saved below even when no
        // bucket wrote anything.
        if (bucket->NeedsSaveToDisk())
        {
            bucket->SaveToDisk(m_preferences);
        }
    }
    return m_preferences.Save();
}

bool SaveDataManager::HasUnsavedChanges() const
{
    return m_preferences.HasUnsavedChanges() || std::any_of(m_buckets.begin(), m_buckets.end(), [](const auto& bucket) {
               return bucket->NeedsSaveToDisk();
           });
}
} // namespace VXCore::SaveData
