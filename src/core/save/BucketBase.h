#pragma once

#include "ValueTable.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{
class PreferenceStore;
}

namespace VXCore::SaveData
{
class BucketBase;

// Value key -> the bucket that registered it.
using KeyBucketDictionary = std::map<std::string, BucketBase*, std::less<>>;

// A group of save values that is stored as one preference-store entry under the bucket's storage key. Each bucket
// registers a fixed set of value keys; values are held in memory by full key (key followed by sub-key) and reach
// the preference store only through SaveToDisk.
class BucketBase
{
  public:
    // Appended to the storage key to name the entry that keeps an unreadable bucket entry.
    static constexpr const char* CORRUPT_BACKUP_SUFFIX = ".corrupt";

    virtual ~BucketBase() = default;

    // Registers this bucket's keys, each mapped to this bucket. A key another bucket registered first stays with
    // that bucket.
    virtual void AddKeys(KeyBucketDictionary& keyBucketDict);
    // Drops the values listed in m_keysToRemove.
    virtual void RemoveAnyOldKeys();
    // Hook for moving values that now belong to another bucket; none by default.
    virtual void TransferAnyKeysToAnotherBucket();
    // The storage key of the bucket's preference-store entry.
    virtual std::string GetBucketKey() const = 0;
    // Called after the bucket's values were loaded from disk.
    virtual void ProcessDataFromDisk();
    // Adopts values from a server table keyed by full key, for keys this bucket registered.
    virtual void HandleLegacyServerData(const ValueTable& table);
    // Adopts a server copy of this bucket, except the keys in m_keysToIgnoreOnServerLoad.
    virtual void HandleBucketServerData(const ValueTable& table);
    // The registered key that `fullKey` starts with (the longest one), or empty when there is none.
    virtual std::string CutLegacyKey(std::string_view fullKey) const;
    // Takes the server's number under `param` + `append` when it is greater than the local one (or there is no
    // local one). Returns true when the value was taken.
    virtual bool CompareKeysGreater(const ValueTable& table, std::string_view param, std::string_view append);

    // The value under `key`, setting `hasKey`; `defaultValue` when absent.
    nlohmann::json GetValue(std::string_view key, const nlohmann::json& defaultValue, bool& hasKey) const;
    // The value under `key`, or null when absent. Valid until the bucket changes.
    const nlohmann::json* FindValue(std::string_view key) const;
    void SetValue(std::string_view key, nlohmann::json value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the bucket's entry to `preferences` (in memory; the caller persists the store) and clears the mark.
    void SaveToDisk(platform::PreferenceStore& preferences);
    // Replaces the values with those of the bucket's entry in `preferences`. A missing or empty entry gives an
    // empty bucket. An unreadable entry also gives an empty bucket: the error is logged with the storage key and
    // the entry is first copied to a backup entry so that nothing saved is lost. Returns false in that case.
    bool LoadFromDisk(platform::PreferenceStore& preferences);

    const ValueTable& GetData() const
    {
        return m_data;
    }
    // The entry SaveToDisk writes.
    std::string GetCompressedData() const;
    bool NeedsSaveToDisk() const
    {
        return m_needsSaveToDisk;
    }
    const std::vector<std::string>& GetRegisteredKeys() const
    {
        return m_registeredKeys;
    }

  protected:
    // For AddKeys overrides: registers one key of this bucket.
    void RegisterKey(KeyBucketDictionary& keyBucketDict, std::string_view key);

    ValueTable m_data;
    std::set<std::string, std::less<>> m_keysToRemove;
    std::set<std::string, std::less<>> m_keysToIgnoreOnServerLoad;
    bool m_needsSaveToDisk = false;
    bool m_recievedRecentServerData = false;

  private:
    void BackUpUnreadableEntry(platform::PreferenceStore& preferences, const std::string& reason);

    std::vector<std::string> m_registeredKeys;
    // Set when an unreadable entry could not be backed up; the bucket then never writes over it.
    bool m_keepUnreadableEntry = false;
};
} // namespace VXCore::SaveData
