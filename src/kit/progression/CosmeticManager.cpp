/*
 * Joins the designer's catalogue, m_cosmetics, to the player's record in m_cosmeticManager, which
 * tracks what is unlocked, skipped, seen and equipped by identifier. Start configures that record
 * from the default item. Unlocks and skips are checked against the catalogue, passed to the record
 * and followed by CheckSeenCosmetics. Lookups run the other way, from an identifier to an asset
 * with the default item as fallback, while the index methods and cycling work on filtered lists
 * rebuilt on each call.
 */
#include "CosmeticManager.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

#include <algorithm>

namespace VXGameplay
{
void CosmeticManager::Start()
{
    if (!m_defaultCosmetic)
    {
        platform::Log::Error("CosmeticManager on '" + GetNode().Path() +
                             "' has no m_defaultCosmetic; the cosmetic record is not loaded");
        return;
    }
    m_cosmeticManager.ConfigureSystem(m_defaultCosmetic->clientID, m_subKey);
}

bool CosmeticManager::IsClientIDValid(const std::string& clientID) const
{
    // An empty identifier is refused first, as a catalogue entry left without one would otherwise
    // match it.
    if (clientID.empty())
        return false;
    return std::any_of(m_cosmetics.begin(), m_cosmetics.end(),
                       [&](const auto& item) { return item && item->clientID == clientID; });
}

void CosmeticManager::UnlockItemWithClientID(const std::string& clientID, bool equip)
{
    if (!IsClientIDValid(clientID))
    {
        platform::Log::Error(clientID + "  is not a valid unlock id");
        return;
    }
    m_cosmeticManager.UnlockItemWithClientID(clientID, equip);
    CheckSeenCosmetics();
}

void CosmeticManager::SkipItemWithClientID(const std::string& clientID)
{
    if (!IsClientIDValid(clientID))
    {
        platform::Log::Error(clientID + "  is not a valid client id to skip");
        return;
    }
    m_cosmeticManager.SkipItemWithClientID(clientID);
    CheckSeenCosmetics();
}

// Lets skipped items be offered again once the whole catalogue has been seen. The skipped items
// are looked up before they are cleared; the other way round none would be found to make new
// again.
void CosmeticManager::CheckSeenCosmetics()
{
    // 1. Only once every catalogue entry has been presented (repeats included).
    const int seen = m_cosmeticManager.GetSeenCosmeticCount();
    // Zero is ruled out by itself, since an empty catalogue would match a record with nothing
    // seen.
    if (seen == 0 || seen != static_cast<int>(m_cosmetics.size()))
        return;
    // 2. Skipped items become new again...
    for (const auto& item : m_cosmetics)
        if (item && m_cosmeticManager.HasSkippedItem(item->clientID))
            m_cosmeticManager.RemoveFromSeenCosmetics(item->clientID);
    // 3. ...and are no longer skipped (this saves the record).
    m_cosmeticManager.ClearSkippedItems();
}

void CosmeticManager::EquipCosmetic(const std::string& clientID)
{
    m_cosmeticManager.Equip(clientID);
}

bool CosmeticManager::HasUnlockedCosmetic(const std::string& clientID) const
{
    return m_cosmeticManager.HasUnlockedItem(clientID);
}

bool CosmeticManager::HasSkippedCosmetic(const std::string& clientID) const
{
    return m_cosmeticManager.HasSkippedItem(clientID);
}

int CosmeticManager::NumberOfUnlocks() const
{
    return m_cosmeticManager.NumberOfCosmeticsUnlocked();
}

int CosmeticManager::NumberOfCosmetics() const
{
    // The size is cast to int before the subtraction, or an empty catalogue would wrap to a huge
    // number. Ten entries give 9; one or none gives 1.
    return std::max(static_cast<int>(m_cosmetics.size()) - 1, 1);
}

// Gives the default item for an identifier the catalogue does not hold, so the result is null only
// when no default is set.
std::shared_ptr<CosmeticData> CosmeticManager::GetCosmeticFromClientID(const std::string& clientID) const
{
    for (const auto& item : m_cosmetics)
        if (item && item->clientID == clientID)
            return item;
    return m_defaultCosmetic;
}

std::shared_ptr<CosmeticData> CosmeticManager::GetEquippedCosmetic() const
{
    return GetCosmeticFromClientID(m_cosmeticManager.GetCurrentCosmetic());
}

std::string CosmeticManager::GetClientIDOfCurrentCosmetic() const
{
    return m_cosmeticManager.GetCurrentCosmetic();
}

platform::TemplateRef CosmeticManager::GetEquipped() const
{
    const auto equipped = GetEquippedCosmetic();
    return equipped ? equipped->itemObject : platform::TemplateRef{};
}

// Keeps catalogue order but drops null entries, so an index into this list may differ from one
// into m_cosmetics, and with the filter on it can shift as items are unlocked.
CosmeticManager::CosmeticList CosmeticManager::GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const
{
    CosmeticList list;
    for (const auto& item : m_cosmetics)
        if (item && (!onlyIncludeUnlocked || HasUnlockedCosmetic(item->clientID)))
            list.push_back(item);
    return list;
}

CosmeticManager::CosmeticList CosmeticManager::GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const
{
    CosmeticList list;
    // A skipped item counts as well as an unlocked one; with the filter off the result equals that
    // of GetAllCosmeticsInGame.
    for (const auto& item : m_cosmetics)
        if (item && (!onlyIncludeUnlocked || HasUnlockedCosmetic(item->clientID) || HasSkippedCosmetic(item->clientID)))
            list.push_back(item);
    return list;
}

// Compares pointers, not identifiers: the item must be the very asset the list holds, and a
// default item that is not in the list gives -1.
int CosmeticManager::IndexOf(const CosmeticList& list, const std::shared_ptr<CosmeticData>& item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int CosmeticManager::GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) const
{
    return IndexOf(GetAllCosmeticsInGame(onlyIncludeUnlocked), GetEquippedCosmetic());
}

int CosmeticManager::GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked) const
{
    return IndexOf(GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked), GetEquippedCosmetic());
}

std::string CosmeticManager::IdAt(const CosmeticList& list, int index, const char* what)
{
    // Covers the -1 that IndexOf gives for an item not listed, which would become a huge index in
    // the cast below.
    if (index < 0 || index >= static_cast<int>(list.size()))
    {
        platform::Log::Error(std::string("CosmeticManager: index ") + std::to_string(index) + " is outside the " +
                             std::to_string(list.size()) + " " + what);
        return {};
    }
    return list[static_cast<size_t>(index)]->clientID;
}

std::string CosmeticManager::ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked) const
{
    // The flag must match the one the index was obtained with, as the two settings can give
    // different lists.
    return IdAt(GetAllCosmeticsInGame(onlyIncludeUnlocked), index, "cosmetics listed");
}

std::string CosmeticManager::ClientIDFromUnlockedSkipIndex(int index, bool onlyIncludeUnlocked) const
{
    return IdAt(GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked), index, "skippable cosmetics listed");
}

// N, the wrap bound, counts the record's unlocked identifiers. The record may also hold identifiers the catalogue
// no longer carries; an index that would then fall past the list's end is held to it.
std::string CosmeticManager::GetNextCosmeticID() const
{
    const CosmeticList unlocked = GetAllCosmeticsInGame(true);
    if (unlocked.empty())
        return GetClientIDOfCurrentCosmetic();
    const int n = NumberOfUnlocks();
    const int current = IndexOf(unlocked, GetEquippedCosmetic());
    // With 5 listed and n at 5, index 4 wraps to 0. With n at 6, next becomes 5 and the bounds
    // test below sends it to 0. An equipped item that is not listed is at -1 and so leads to 0.
    const int next = current + 1 > n - 1 ? 0 : current + 1;
    return unlocked[static_cast<size_t>(next < static_cast<int>(unlocked.size()) ? next : 0)]->clientID;
}

std::string CosmeticManager::GetPreviousCosmeticID() const
{
    const CosmeticList unlocked = GetAllCosmeticsInGame(true);
    if (unlocked.empty())
        return GetClientIDOfCurrentCosmetic();
    const int n = NumberOfUnlocks();
    const int current = IndexOf(unlocked, GetEquippedCosmetic());
    // From index 0 with n at 6 and 5 listed, this gives 5, which the clamp holds to 4, the last
    // item. An unlisted item, at -1, also leads to the last.
    const int previous = current - 1 < 0 ? n - 1 : current - 1;
    return unlocked[static_cast<size_t>(std::clamp(previous, 0, static_cast<int>(unlocked.size()) - 1))]->clientID;
}

std::string CosmeticManager::GetNextSkippableCosmeticID() const
{
    const CosmeticList skippable = GetAllSkippableCosmeticsInGame(true);
    if (skippable.empty())
        return GetClientIDOfCurrentCosmetic();
    const int n = NumberOfUnlocks();
    const int current = IndexOf(skippable, GetEquippedCosmetic());
    const int next = current + 1 > n - 1 ? 0 : current + 1;
    return skippable[static_cast<size_t>(next < static_cast<int>(skippable.size()) ? next : 0)]->clientID;
}

void CosmeticManager::CycleForwardsThroughCosmetics()
{
    // With nothing unlocked, the current identifier comes back unchanged and is equipped again.
    EquipCosmetic(GetNextCosmeticID());
}

void CosmeticManager::CycleBackwardThroughCosmetics()
{
    EquipCosmetic(GetPreviousCosmeticID());
}

std::shared_ptr<CosmeticData> CosmeticManager::GetNextCosmetic() const
{
    return GetCosmeticFromClientID(GetNextCosmeticID());
}

std::shared_ptr<CosmeticData> CosmeticManager::GetNextSkippableCosmetic() const
{
    return GetCosmeticFromClientID(GetNextCosmeticID());
}

std::shared_ptr<CosmeticData> CosmeticManager::GetNextUnlock(bool /*ignoreAnyItemWithProgress*/) const
{
    return nullptr;
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::CosmeticManager, FIELD(m_subKey), FIELD(m_cosmetics), FIELD(m_defaultCosmetic),
                   method("CycleForwardsThroughCosmetics", &Self::CycleForwardsThroughCosmetics),
                   method("CycleBackwardThroughCosmetics", &Self::CycleBackwardThroughCosmetics),
                   method("CheckSeenCosmetics", &Self::CheckSeenCosmetics))
