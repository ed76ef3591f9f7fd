#pragma once

#include "CosmeticData.h"
#include "UnlockManager.h"

#include "core/SceneSingleton.h"

#include <memory>
#include <string>
#include <vector>

namespace VXGameplay
{
// The catalogue of cosmetic items and the player's record of them (an UnlockManager it owns, loaded before the
// manager's first frame): unlocking, skipping, equipping and cycling through the unlocked items.
class CosmeticManager final : public VXCore::SceneSingleton<CosmeticManager>
{
  public:
    using CosmeticList = std::vector<std::shared_ptr<CosmeticData>>;

    std::string m_subKey;
    CosmeticList m_cosmetics;
    // Every player starts with it; also the answer for an identifier no catalogue item carries.
    std::shared_ptr<CosmeticData> m_defaultCosmetic;

    bool IsClientIDValid(const std::string& clientID) const;
    // Invalid identifiers are logged and change nothing.
    void UnlockItemWithClientID(const std::string& clientID, bool equip);
    void SkipItemWithClientID(const std::string& clientID);
    // Once the whole catalogue has been presented, the skipped items become new again.
    void CheckSeenCosmetics();
    void EquipCosmetic(const std::string& clientID);
    bool HasUnlockedCosmetic(const std::string& clientID) const;
    bool HasSkippedCosmetic(const std::string& clientID) const;
    int NumberOfUnlocks() const;
    // Catalogue size minus one, at least 1.
    int NumberOfCosmetics() const;

    std::shared_ptr<CosmeticData> GetCosmeticFromClientID(const std::string& clientID) const;
    std::shared_ptr<CosmeticData> GetEquippedCosmetic() const;
    std::string GetClientIDOfCurrentCosmetic() const;
    // The equipped item's template; unset when there is none.
    platform::TemplateRef GetEquipped() const;

    CosmeticList GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const;
    CosmeticList GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const;
    int GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) const;
    int GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked) const;
    // "" (after logging) for an index outside the list.
    std::string ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked) const;
    std::string ClientIDFromUnlockedSkipIndex(int index, bool onlyIncludeUnlocked) const;

    // Cycling through the unlocked catalogue items, wrapping after the record's unlocked count; with no unlocked
    // catalogue item it stays on the current identifier.
    std::string GetNextCosmeticID() const;
    std::string GetPreviousCosmeticID() const;
    std::string GetNextSkippableCosmeticID() const;
    void CycleForwardsThroughCosmetics();
    void CycleBackwardThroughCosmetics();
    std::shared_ptr<CosmeticData> GetNextCosmetic() const;
    std::shared_ptr<CosmeticData> GetNextSkippableCosmetic() const;
    // No item is offered as the next unlock: always null.
    std::shared_ptr<CosmeticData> GetNextUnlock(bool ignoreAnyItemWithProgress) const;
    bool HasUnlockedAllItemsInCosmeticOrder() const
    {
        return true;
    }

    UnlockManager& Record()
    {
        return m_cosmeticManager;
    }
    const UnlockManager& Record() const
    {
        return m_cosmeticManager;
    }

  protected:
    void Start() override;

  private:
    static int IndexOf(const CosmeticList& list, const std::shared_ptr<CosmeticData>& item);
    static std::string IdAt(const CosmeticList& list, int index, const char* what);

    UnlockManager m_cosmeticManager;
};
} // namespace VXGameplay
