#pragma once

#include "KitDelegates.h"

#include <string>
#include <vector>

namespace VXGameplay
{
// The persistent record of one collection of unlockable items, by client identifier: what is unlocked, which one
// is equipped, what was skipped and what the player has been shown. All four are stored under `m_subKey`, so
// several collections can coexist; every change that saves also flushes the store. ConfigureSystem must run first.
class UnlockManager
{
  public:
    static inline StringDelegate CosmeticUnlocked;
    static inline StringDelegate CosmeticEquipped;
    static inline StringDelegate CosmeticSkipped;

    // Loads the collection; a new one starts with the default unlocked, equipped and seen, and is saved at once.
    void ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey);
    void Save();

    void UnlockItemWithClientID(const std::string& clientID, bool equip);
    void Equip(const std::string& clientID);
    void RemoveUnlock(const std::string& clientID);
    void SkipItemWithClientID(const std::string& clientID);
    void ClearSkippedItems();
    // Left in memory until the next save.
    void RemoveFromSeenCosmetics(const std::string& clientID);

    bool HasUnlockedItem(const std::string& clientID) const;
    bool HasSkippedItem(const std::string& clientID) const;
    const std::string& GetCurrentCosmetic() const
    {
        return m_currentCosmeticItem;
    }
    std::vector<std::string>& GetUnlockedItems()
    {
        return m_unlockedItems;
    }
    const std::vector<std::string>& GetSkippedItems() const
    {
        return m_skippedItems;
    }
    const std::vector<std::string>& GetSeenCosmetics() const
    {
        return m_seenCosmetics;
    }
    int NumberOfCosmeticsUnlocked() const
    {
        return static_cast<int>(m_unlockedItems.size());
    }
    int NumberOfCosmeticsSkipped() const
    {
        return static_cast<int>(m_skippedItems.size());
    }
    int GetSeenCosmeticCount() const
    {
        return static_cast<int>(m_seenCosmetics.size());
    }

    static void SendCosmeticUnlockedEvent(const std::string& clientID);
    static void SendCosmeticEquippedEvent(const std::string& clientID);
    static void SendCosmeticSkippedEvent(const std::string& clientID);

  private:
    std::string m_defaultCosmetic;
    std::string m_subKey;
    std::vector<std::string> m_unlockedItems;
    std::string m_currentCosmeticItem;
    std::vector<std::string> m_skippedItems;
    std::vector<std::string> m_seenCosmetics;
};
} // namespace VXGameplay
