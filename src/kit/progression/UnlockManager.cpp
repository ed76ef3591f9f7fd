/*
 * Holds one collection's unlocked, equipped, skipped and seen items in memory and writes all four
 * together in Save. ConfigureSystem picks the sub key and loads them; after that the mutators edit
 * the lists and save, and those that unlock, equip or skip also raise an event. The events are
 * static and carry just the client identifier, so a listener cannot tell from them which
 * collection changed.
 */
#include "UnlockManager.h"

#include "core/Tovaro.h"
#include "core/Vovirare.h"
#include "core/project/BucketGameplaySubmodule.h"

#include <algorithm>

namespace VXGameplay
{
using Keys = BucketGameplaySubmodule;

namespace
{
bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Takes out one occurrence and leaves any duplicates. The seen list can hold some: an item skipped
// and later unlocked is appended twice.
void RemoveFirst(std::vector<std::string>& list, const std::string& item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

VXCore::CoreAccess& Core()
{
    return VXCore::Vovirare::Instance().Core();
}
} // namespace

void UnlockManager::ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey)
{
    // 1. Identity of the collection.
    m_defaultCosmetic = defaultCosmetic;
    // Set before the first read, because every load below is keyed by it.
    m_subKey = subKey;
    // 2. Seen items.
    m_seenCosmetics = Core().GetList<std::string>(Keys::SEEN_COSMETICS, m_subKey);
    // 3. Unlocked and equipped items; a new collection starts with the default and is saved at once.
    m_unlockedItems = Core().GetList<std::string>(Keys::UNLOCKED_ITEMS, m_subKey);
    // An empty unlocked list is what marks a collection as new, so one whose last unlock was
    // removed starts over from the default at the next configuration.
    if (!m_unlockedItems.empty())
        m_currentCosmeticItem = Core().GetString(Keys::CURRENT_COSMETIC_ITEM, m_defaultCosmetic, m_subKey);
    else
    {
        m_unlockedItems = {m_defaultCosmetic};
        m_currentCosmeticItem = m_defaultCosmetic;
        m_seenCosmetics.push_back(m_defaultCosmetic);
        Save();
    }
    // 4. Skipped items.
    m_skippedItems = Core().GetList<std::string>(Keys::SKIPPED_ITEMS, m_subKey);
}

void UnlockManager::Save()
{
    Core().SetList(Keys::UNLOCKED_ITEMS, m_unlockedItems, m_subKey);
    Core().SetString(Keys::CURRENT_COSMETIC_ITEM, m_currentCosmeticItem, m_subKey);
    Core().SetList(Keys::SKIPPED_ITEMS, m_skippedItems, m_subKey);
    Core().SetList(Keys::SEEN_COSMETICS, m_seenCosmetics, m_subKey);
    VXCore::Tovaro::Save();
}

void UnlockManager::UnlockItemWithClientID(const std::string& clientID, bool equip)
{
    // An item already unlocked is left alone entirely, so `equip` has no effect on it; call Equip
    // for that.
    if (clientID.empty() || HasUnlockedItem(clientID))
        return;
    // Must come before Equip, which refuses items missing from this list. When equipping,
    // listeners get the equipped event before the unlocked one, and the save below is still needed
    // to store the seen entry added after Equip's own save.
    m_unlockedItems.push_back(clientID);
    if (equip)
        Equip(clientID);
    m_seenCosmetics.push_back(clientID);
    SendCosmeticUnlockedEvent(clientID);
    Save();
}

void UnlockManager::Equip(const std::string& clientID)
{
    if (!HasUnlockedItem(clientID))
        return;
    m_currentCosmeticItem = clientID;
    SendCosmeticEquippedEvent(clientID);
    Save();
}

void UnlockManager::RemoveUnlock(const std::string& clientID)
{
    if (!HasUnlockedItem(clientID))
        return;
    // The seen and skipped lists keep their entries for this item.
    RemoveFirst(m_unlockedItems, clientID);
    Save();
}

void UnlockManager::SkipItemWithClientID(const std::string& clientID)
{
    if (!clientID.empty() && !HasUnlockedItem(clientID))
    {
        m_skippedItems.push_back(clientID);
        m_seenCosmetics.push_back(clientID);
        SendCosmeticSkippedEvent(clientID);
    }
    Save();
}

void UnlockManager::ClearSkippedItems()
{
    m_skippedItems.clear();
    Save();
}

void UnlockManager::RemoveFromSeenCosmetics(const std::string& clientID)
{
    RemoveFirst(m_seenCosmetics, clientID);
}

bool UnlockManager::HasUnlockedItem(const std::string& clientID) const
{
    return !clientID.empty() && Contains(m_unlockedItems, clientID);
}

bool UnlockManager::HasSkippedItem(const std::string& clientID) const
{
    return !clientID.empty() && Contains(m_skippedItems, clientID);
}

void UnlockManager::SendCosmeticUnlockedEvent(const std::string& clientID)
{
    CosmeticUnlocked.Raise(clientID);
}
void UnlockManager::SendCosmeticEquippedEvent(const std::string& clientID)
{
    CosmeticEquipped.Raise(clientID);
}
void UnlockManager::SendCosmeticSkippedEvent(const std::string& clientID)
{
    CosmeticSkipped.Raise(clientID);
}
} // namespace VXGameplay
