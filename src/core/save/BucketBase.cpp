/*
 * Holds a bucket's values in memory and moves them to and from a single preference-store entry.
 * Setters, deletions and adopted server values change m_data and set m_needsSaveToDisk; SaveToDisk
 * encodes the whole table and clears that mark. LoadFromDisk replaces the table, and when the
 * entry can't be decoded it copies the entry aside before a later save can overwrite it. Keys must
 * be registered before HandleLegacyServerData runs, because it accepts only values whose full key
 * starts with a registered key.
 */
#include "BucketBase.h"

#include "BucketCodec.h"

#include "platform/app/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>

#include <optional>

namespace VXCore::SaveData
{
namespace
{
// Bounds the search for a free backup name, which runs from ".corrupt" through ".corrupt-2" up to
// ".corrupt-1000".
constexpr int MAX_BACKUPS = 1000;

bool SameEntry(const platform::PreferenceStore& preferences, std::string_view a, std::string_view b)
{
    // The types are compared first, so the integer 1 and the text "1" count as different entries.
    // A missing entry equals nothing, not even another missing one.
    const auto type = preferences.GetType(a);
    if (!type || type != preferences.GetType(b))
    {
        return false;
    }
    switch (*type)
    {
    case platform::PreferenceType::Int:
        return preferences.TryGetInt(a) == preferences.TryGetInt(b);
    case platform::PreferenceType::Float:
        return preferences.TryGetFloat(a) == preferences.TryGetFloat(b);
    case platform::PreferenceType::String:
        return preferences.TryGetString(a) == preferences.TryGetString(b);
    }
    return false;
}

// Tries each type in turn so that the copy keeps the type of the source; an absent source copies
// nothing.
void CopyEntry(platform::PreferenceStore& preferences, std::string_view from, std::string_view to)
{
    if (const auto integer = preferences.TryGetInt(from))
    {
        preferences.SetInt(to, *integer);
    }
    else if (const auto number = preferences.TryGetFloat(from))
    {
        preferences.SetFloat(to, *number);
    }
    else if (const auto text = preferences.TryGetString(from))
    {
        preferences.SetString(to, *text);
    }
}
} // namespace

void BucketBase::AddKeys(KeyBucketDictionary&)
{
}

void BucketBase::RegisterKey(KeyBucketDictionary& keyBucketDict, std::string_view key)
{
    // try_emplace leaves an existing owner in place, so the first bucket to register a key keeps
    // it.
    const auto [slot, added] = keyBucketDict.try_emplace(std::string(key), this);
    if (!added && slot->second != this)
    {
        platform::Log::Error("Save key \"" + std::string(key) + "\" is registered by bucket \"" +
                             slot->second->GetBucketKey() + "\" and again by \"" + GetBucketKey() +
                             "\"; it stays with the first");
        // Returning here keeps the key out of m_registeredKeys, so this bucket won't claim legacy
        // server values for it.
        return;
    }
    // Registering the same key again from the same bucket is harmless: it reaches this point but
    // isn't listed twice.
    if (std::find(m_registeredKeys.begin(), m_registeredKeys.end(), key) == m_registeredKeys.end())
    {
        m_registeredKeys.emplace_back(key);
    }
}

void BucketBase::RemoveAnyOldKeys()
{
    for (const std::string& key : m_keysToRemove)
    {
        // Matches the full key exactly; a value stored under this key plus a sub-key stays.
        if (m_data.erase(key) > 0)
        {
            m_needsSaveToDisk = true;
        }
    }
}

void BucketBase::TransferAnyKeysToAnotherBucket()
{
}

void BucketBase::ProcessDataFromDisk()
{
}

void BucketBase::HandleLegacyServerData(const ValueTable& table)
{
    for (const auto& [fullKey, value] : table)
    {
        const std::string key = CutLegacyKey(fullKey);
        // The ignore list is tested against the registered key, so one entry covers all its
        // sub-keys. HandleBucketServerData tests the full key instead.
        if (key.empty() || m_keysToIgnoreOnServerLoad.contains(key))
        {
            continue;
        }
        SetValue(fullKey, value);
    }
}

void BucketBase::HandleBucketServerData(const ValueTable& table)
{
    // This merges rather than replaces: local values the server table doesn't mention are kept.
    for (const auto& [fullKey, value] : table)
    {
        if (!m_keysToIgnoreOnServerLoad.contains(fullKey))
        {
            SetValue(fullKey, value);
        }
    }
    m_recievedRecentServerData = true;
}

std::string BucketBase::CutLegacyKey(std::string_view fullKey) const
{
    std::string best;
    for (const std::string& key : m_registeredKeys)
    {
        // With "visits_to_prize_box_screen" and "visits_to_prize_box_screen_no_cosmetic"
        // registered, a full key starting with the second matches both, and the longer one wins
        // whatever the registration order.
        if (fullKey.starts_with(key) && key.size() > best.size())
        {
            best = key;
        }
    }
    return best;
}

bool BucketBase::CompareKeysGreater(const ValueTable& table, std::string_view param, std::string_view append)
{
    std::string fullKey(param);
    fullKey += append;
    const auto server = table.find(fullKey);
    if (server == table.end() || !server->second.is_number())
    {
        return false;
    }
    const nlohmann::json* local = FindValue(fullKey);
    // Equal numbers keep the local value: local 7 against server 7 returns false, local 5 against
    // server 7 takes the 7. A local value that isn't a number is replaced.
    if (local && local->is_number() && local->get<double>() >= server->second.get<double>())
    {
        return false;
    }
    SetValue(fullKey, server->second);
    return true;
}

nlohmann::json BucketBase::GetValue(std::string_view key, const nlohmann::json& defaultValue, bool& hasKey) const
{
    const nlohmann::json* value = FindValue(key);
    hasKey = value != nullptr;
    return hasKey ? *value : defaultValue;
}

const nlohmann::json* BucketBase::FindValue(std::string_view key) const
{
    const auto found = m_data.find(key);
    return found == m_data.end() ? nullptr : &found->second;
}

void BucketBase::SetValue(std::string_view key, nlohmann::json value)
{
    m_data.insert_or_assign(std::string(key), std::move(value));
    // The mark is set even when the new value equals the old one.
    m_needsSaveToDisk = true;
}

void BucketBase::DeleteKey(std::string_view key)
{
    const auto found = m_data.find(key);
    if (found != m_data.end())
    {
        m_data.erase(found);
        m_needsSaveToDisk = true;
    }
}

void BucketBase::DeleteAll()
{
    m_data.clear();
    m_needsSaveToDisk = true;
}

std::string BucketBase::GetCompressedData() const
{
    return BucketCodec::Encode(m_data);
}

void BucketBase::SaveToDisk(platform::PreferenceStore& preferences)
{
    // The mark stays set on this path, so NeedsSaveToDisk goes on reporting unsaved changes.
    if (m_keepUnreadableEntry)
    {
        platform::Log::Error("Save bucket \"" + GetBucketKey() +
                             "\" was not written: its unreadable entry has no backup");
        return;
    }
    preferences.SetString(GetBucketKey(), GetCompressedData());
    m_needsSaveToDisk = false;
}

bool BucketBase::LoadFromDisk(platform::PreferenceStore& preferences)
{
    m_data.clear();
    // Reset before ProcessDataFromDisk, so that changes an override makes there through SetValue
    // or DeleteKey still mark the bucket for saving.
    m_needsSaveToDisk = false;
    m_keepUnreadableEntry = false;
    const std::string storageKey = GetBucketKey();
    const auto type = preferences.GetType(storageKey);
    if (!type)
    {
        return true;
    }

    std::string error;
    ValueTable loaded;
    if (*type != platform::PreferenceType::String)
    {
        error = "the entry is not text";
    }
    else if (BucketCodec::Decode(preferences.GetString(storageKey), loaded, error))
    {
        // Decoding went into a separate table, so m_data is filled only on success and is complete
        // when the hook sees it.
        m_data = std::move(loaded);
        ProcessDataFromDisk();
        return true;
    }
    BackUpUnreadableEntry(preferences, error);
    return false;
}

// The next flush overwrites the bucket's entry, so the unreadable one is copied first. A backup that already holds
// the same entry (the bucket was not written since) is not duplicated; a different one is never overwritten.
void BucketBase::BackUpUnreadableEntry(platform::PreferenceStore& preferences, const std::string& reason)
{
    const std::string storageKey = GetBucketKey();
    std::optional<std::string> backupKey;
    for (int n = 1; n <= MAX_BACKUPS && !backupKey; ++n)
    {
        std::string candidate = storageKey + CORRUPT_BACKUP_SUFFIX;
        if (n > 1)
        {
            candidate += "-" + std::to_string(n);
        }
        // An identical backup is accepted as the target, so loading the same unreadable entry
        // repeatedly doesn't use up a new name each time.
        if (!preferences.HasKey(candidate) || SameEntry(preferences, storageKey, candidate))
        {
            backupKey = std::move(candidate);
        }
    }
    if (!backupKey)
    {
        platform::Log::Error("Save bucket \"" + storageKey + "\" could not be loaded (" + reason +
                             "); it starts empty and, with no backup entry free, will not be saved over");
        // Blocks SaveToDisk until the next LoadFromDisk clears the flag, since a save would
        // destroy the only copy.
        m_keepUnreadableEntry = true;
        return;
    }
    CopyEntry(preferences, storageKey, *backupKey);
    platform::Log::Error("Save bucket \"" + storageKey + "\" could not be loaded (" + reason +
                         "); it starts empty and the unreadable entry was kept as \"" + *backupKey + "\"");
}
} // namespace VXCore::SaveData
