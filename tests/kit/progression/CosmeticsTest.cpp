/*
 * Tests the record of unlocked, equipped, seen and skipped cosmetics, first on its own and then
 * behind a CosmeticManager with a catalogue. The Unlocks tests configure an UnlockManager with a
 * default item and a sub-key, change it, and compare its lists, the stored lists and the events
 * raised. The Cosmetics tests go through the manager, which checks identifiers against its
 * catalogue and works out the next and previous items. The stored lists live under a sub-key, so a
 * test that prepares them must do so before the manager or record is set up.
 */
#include "KitTestSupport.h"

#include "core/Tovaro.h"
#include "core/project/BucketGameplaySubmodule.h"

#include <vector>

using namespace VXGameplay;
using kit_test::KitTest;
using VXCore::Tovaro;
using Keys = BucketGameplaySubmodule;
using Strings = std::vector<std::string>;

namespace
{
class Unlocks : public KitTest
{
  protected:
    void SetUp() override
    {
        // The base SetUp clears the static events, so it has to run before the subscriptions below
        // or they would be lost.
        KitTest::SetUp();
        for (auto* event :
             {&UnlockManager::CosmeticUnlocked, &UnlockManager::CosmeticEquipped, &UnlockManager::CosmeticSkipped})
        {
            // One prefix per event lets a single list show both which events were raised and in
            // what order.
            const char* name = event == &UnlockManager::CosmeticUnlocked   ? "Unlocked "
                               : event == &UnlockManager::CosmeticEquipped ? "Equipped "
                                                                           : "Skipped ";
            event->Subscribe(platform::Callback<const std::string&>::Lambda(
                [this, name](const std::string& id) { m_events.push_back(name + id); }));
        }
    }

    Strings Stored(const char* key) const
    {
        // Reads the save store and not the record's memory, so a test can tell a stored change
        // from one still waiting for Save.
        return Tovaro::GetList<std::string>(key, "hats");
    }

    UnlockManager m_record;
    Strings m_events;
};

std::shared_ptr<CosmeticData> Item(const std::string& id)
{
    auto item = std::make_shared<CosmeticData>();
    item->clientID = id;
    item->localKey = "Hat " + id;
    item->itemObject.path = "Prefabs/Hats/" + id;
    return item;
}

class Cosmetics : public KitTest
{
  protected:
    CosmeticManager& MakeManager(std::vector<std::string> ids, const std::string& defaultId)
    {
        CosmeticManager& manager = MakeOnNode<CosmeticManager>("Cosmetics");
        manager.m_subKey = "hats";
        for (const auto& id : ids)
            manager.m_cosmetics.push_back(Item(id));
        // An identifier from the catalogue gives the shared catalogue entry. For one outside it
        // the lookup has no default to fall back on yet, so a separate item is made that the
        // catalogue does not list.
        manager.m_defaultCosmetic = manager.GetCosmeticFromClientID(defaultId);
        if (!manager.m_defaultCosmetic)
            manager.m_defaultCosmetic = Item(defaultId);
        // The catalogue, sub-key and default must be complete before this first frame.
        Tick();
        return manager;
    }
};
} // namespace

TEST_F(Unlocks, AFreshCollectionStartsWithTheDefaultAndStoresAllFour)
{
    m_record.ConfigureSystem("A", "hats");
    EXPECT_EQ(m_record.GetUnlockedItems(), Strings{"A"});
    EXPECT_EQ(m_record.GetCurrentCosmetic(), "A");
    EXPECT_EQ(m_record.GetSeenCosmetics(), Strings{"A"});
    EXPECT_EQ(m_record.NumberOfCosmeticsSkipped(), 0);
    EXPECT_EQ(Stored(Keys::UNLOCKED_ITEMS), Strings{"A"});
    EXPECT_EQ(Stored(Keys::SEEN_COSMETICS), Strings{"A"});
    // The fallback "?" differs from the expected value, so a missing entry cannot pass for a
    // stored one.
    EXPECT_EQ(Tovaro::GetString(Keys::CURRENT_COSMETIC_ITEM, "?", "hats"), "A");
    // Written under the sub-key only, and flushed to disk at once.
    EXPECT_TRUE(Tovaro::GetList<std::string>(Keys::UNLOCKED_ITEMS).empty());
    EXPECT_NE(ScopedTempDirectory::ReadFile(m_dir.Path() / "prefs.json").find("BUCKET_GAMEPLAYSUBMODULE"),
              std::string::npos);
}

TEST_F(Unlocks, UnlockingWithEquipRaisesEquippedFirstAndAReloadKeepsEverything)
{
    m_record.ConfigureSystem("A", "hats");
    m_record.UnlockItemWithClientID("B", true);
    EXPECT_EQ(m_events, (Strings{"Equipped B", "Unlocked B"}));
    // B is already unlocked and the next identifier is empty; neither call raises an event, so the
    // count stays at two.
    m_record.UnlockItemWithClientID("B", true);
    m_record.UnlockItemWithClientID("", false);
    EXPECT_EQ(m_events.size(), 2u);

    Relaunch();
    // A new record is needed here: m_record still holds B in memory and would prove nothing about
    // the store.
    UnlockManager reloaded;
    reloaded.ConfigureSystem("A", "hats");
    EXPECT_EQ(reloaded.GetUnlockedItems(), (Strings{"A", "B"}));
    EXPECT_EQ(reloaded.GetCurrentCosmetic(), "B");
    EXPECT_EQ(reloaded.GetSeenCosmetics(), (Strings{"A", "B"}));
}

TEST_F(Unlocks, SkipsRepeatAndASkippedItemUnlockedLaterIsSeenTwice)
{
    m_record.ConfigureSystem("A", "hats");
    m_record.SkipItemWithClientID("C");
    m_record.SkipItemWithClientID("C");
    // A is already unlocked, so this skip is not recorded and raises no event.
    m_record.SkipItemWithClientID("A");
    EXPECT_EQ(m_record.GetSkippedItems(), (Strings{"C", "C"}));
    m_record.UnlockItemWithClientID("C", false);
    // A comes from the set-up, two of the C entries from the skips and the third from the unlock:
    // the seen list does not remove duplicates. Unlocking does not take C off the skipped list
    // either.
    EXPECT_EQ(m_record.GetSeenCosmetics(), (Strings{"A", "C", "C", "C"}));
    EXPECT_TRUE(m_record.HasSkippedItem("C"));
    EXPECT_EQ(m_events, (Strings{"Skipped C", "Skipped C", "Unlocked C"}));
}

TEST_F(Unlocks, EquipOfALockedItemAndRemovingAnUnlockLeaveTheCurrentItem)
{
    m_record.ConfigureSystem("A", "hats");
    m_record.Equip("Z");
    EXPECT_EQ(m_record.GetCurrentCosmetic(), "A");
    EXPECT_TRUE(m_events.empty());
    // Taking away the unlock does not change what is equipped: A stays current although it is no
    // longer unlocked.
    m_record.RemoveUnlock("A");
    EXPECT_FALSE(m_record.HasUnlockedItem("A"));
    EXPECT_EQ(m_record.GetCurrentCosmetic(), "A");
    m_record.RemoveFromSeenCosmetics("A");
    // The removal has changed the record in memory alone; the stored list still holds A until Save
    // writes it.
    EXPECT_EQ(Stored(Keys::SEEN_COSMETICS), Strings{"A"});
    m_record.Save();
    EXPECT_TRUE(Stored(Keys::SEEN_COSMETICS).empty());
}

TEST_F(Unlocks, CollectionsUnderDifferentSubKeysAreIndependent)
{
    m_record.ConfigureSystem("A", "hats");
    UnlockManager shoes;
    shoes.ConfigureSystem("S", "shoes");
    m_record.UnlockItemWithClientID("B", false);
    EXPECT_EQ(shoes.GetUnlockedItems(), Strings{"S"});
    EXPECT_EQ(Tovaro::GetList<std::string>(Keys::UNLOCKED_ITEMS, "shoes"), Strings{"S"});
}

TEST_F(Cosmetics, InvalidIdentifiersAreLoggedInTheirExactWordsAndChangeNothing)
{
    CosmeticManager& manager = MakeManager({"A", "B"}, "A");
    manager.UnlockItemWithClientID("Q", true);
    manager.SkipItemWithClientID("");
    // The message puts two spaces after the identifier, so an empty identifier leaves a line that
    // starts with two spaces.
    EXPECT_TRUE(Logged("Q  is not a valid unlock id"));
    EXPECT_TRUE(Logged("  is not a valid client id to skip"));
    EXPECT_EQ(manager.NumberOfUnlocks(), 1);
    EXPECT_EQ(manager.GetClientIDOfCurrentCosmetic(), "A");
}

TEST_F(Cosmetics, SeenListRolloverMakesSkippedItemsNewAgain)
{
    CosmeticManager& manager = MakeManager({"A", "B", "C"}, "A");
    manager.SkipItemWithClientID("B");
    EXPECT_EQ(manager.Record().GetSeenCosmeticCount(), 2);
    // A and B make two seen items, and C would complete the catalogue of three. At that point the
    // seen list starts over with A and the skips are dropped, both in memory and in the store.
    manager.SkipItemWithClientID("C");
    EXPECT_EQ(manager.Record().GetSeenCosmetics(), Strings{"A"});
    EXPECT_EQ(manager.Record().NumberOfCosmeticsSkipped(), 0);
    EXPECT_EQ(Tovaro::GetList<std::string>(Keys::SEEN_COSMETICS, "hats"), Strings{"A"});
    EXPECT_FALSE(manager.HasSkippedCosmetic("B"));
}

TEST_F(Cosmetics, CyclingWrapsThroughTheUnlockedItemsInCatalogueOrder)
{
    CosmeticManager& manager = MakeManager({"A", "B", "C", "D"}, "A");
    EXPECT_EQ(manager.GetNextCosmeticID(), "A");
    EXPECT_EQ(manager.GetPreviousCosmeticID(), "A");
    // C is unlocked before B to show that cycling follows the catalogue and not the order of
    // unlocking: from A it goes B, C, A, B. The locked D is passed over.
    manager.UnlockItemWithClientID("C", false);
    manager.UnlockItemWithClientID("B", false);
    Strings forwards;
    for (int i = 0; i < 4; ++i)
    {
        manager.CycleForwardsThroughCosmetics();
        forwards.push_back(manager.GetClientIDOfCurrentCosmetic());
    }
    EXPECT_EQ(forwards, (Strings{"B", "C", "A", "B"}));
    // Two steps back from B lead to A and then round the start of the list to C.
    manager.CycleBackwardThroughCosmetics();
    manager.CycleBackwardThroughCosmetics();
    EXPECT_EQ(manager.GetClientIDOfCurrentCosmetic(), "C");
    EXPECT_EQ(manager.GetEquipped().path, "Prefabs/Hats/C");
    EXPECT_EQ(manager.GetIndexBasedOnCurrentEquipped(true), 2);
    EXPECT_EQ(manager.GetIndexBasedOnCurrentEquipped(false), 2);
    EXPECT_EQ(manager.GetNextCosmetic()->clientID, "A");
}

TEST_F(Cosmetics, AnEquippedIdentifierOutsideTheCatalogueCountsAsTheDefault)
{
    // The stored record names an item the catalogue has dropped, and its default is not unlocked.
    Tovaro::SetList<std::string>(Keys::UNLOCKED_ITEMS, {"Old", "B", "C"}, "hats");
    Tovaro::SetString(Keys::CURRENT_COSMETIC_ITEM, "Old", "hats");
    CosmeticManager& manager = MakeManager({"A", "B", "C"}, "A");
    EXPECT_EQ(manager.GetEquippedCosmetic()->clientID, "A");
    // The equipped item counts as A, which is not among the unlocked items B and C, so its index
    // is -1. One step forward from there is index 0, which is B.
    EXPECT_EQ(manager.GetIndexBasedOnCurrentEquipped(true), -1);
    EXPECT_EQ(manager.GetNextCosmeticID(), "B");
    // The record counts three unlocks while the catalogue lists two: the wrap is held to the list.
    EXPECT_EQ(manager.GetPreviousCosmeticID(), "C");
    EXPECT_EQ(manager.GetNextSkippableCosmeticID(), "B");
}

TEST_F(Cosmetics, ListsIndicesAndCounts)
{
    CosmeticManager& manager = MakeManager({"A", "B", "C"}, "A");
    manager.SkipItemWithClientID("C");
    EXPECT_EQ(manager.GetAllCosmeticsInGame(true).size(), 1u);
    // With true the plain list holds unlocked items, here A, while the skippable list also takes
    // in the skipped C, which gives two entries.
    EXPECT_EQ(manager.GetAllSkippableCosmeticsInGame(true).size(), 2u);
    EXPECT_EQ(manager.ClientIDFromUnlockedSkipIndex(1, true), "C");
    EXPECT_EQ(manager.ClientIDFromUnlockedIndex(2, false), "C");
    // One item is unlocked, so index 1 is out of range: the result is an empty identifier and a
    // log line, not a failure.
    EXPECT_EQ(manager.ClientIDFromUnlockedIndex(1, true), "");
    EXPECT_TRUE(Logged("CosmeticManager: index 1 is outside the 1 cosmetics listed"));
    EXPECT_EQ(manager.GetCosmeticFromClientID("nope")->clientID, "A");
    // The count is one less than the catalogue, so three items give 2.
    EXPECT_EQ(manager.NumberOfCosmetics(), 2);
    EXPECT_EQ(manager.GetNextUnlock(true), nullptr);
    EXPECT_TRUE(manager.HasUnlockedAllItemsInCosmeticOrder());
}

TEST_F(Cosmetics, NumberOfCosmeticsIsNeverBelowOne)
{
    for (size_t size : {1u, 2u})
    {
        // Drops the static state left by the first round's manager before the second is made.
        CosmeticManager::ResetStaticState();
        std::vector<std::string> ids = {"A", "B"};
        ids.resize(size);
        // One item would give 0 and is raised to 1; two items give 1 without any correction.
        EXPECT_EQ(MakeManager(ids, "A").NumberOfCosmetics(), 1);
    }
}
