/*
 * Pins down where the progression kit keeps its values and in which form they reach disk. A helper
 * writes them through the kit's own calls; the tests then look at the bucket in memory, the typed
 * getters, and the saved file, reopened through a second store and unpacked. Names and encodings
 * are compared literally, since a change to either would leave existing saves unreadable to the
 * new code. Resource amounts and best scores take another path: they go straight to the preference
 * store and belong to no bucket.
 */
#include "KitTestSupport.h"

#include "core/Tovaro.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "core/utils/Base64.h"
#include "core/utils/GZip.h"
#include "kit/progression/LocalPrefsExtension.h"

using namespace VXGameplay;
using kit_test::KitTest;
using Keys = BucketGameplaySubmodule;

namespace
{
class StoreKeys : public KitTest
{
  protected:
    // Every stored value the kit writes, through the kit's own operations.
    void WriteEverything()
    {
        // Five billion does not fit in 32 bits, so a narrower type anywhere on the way would show
        // up.
        SimpleBank::Instance()->OverrideMoney(5'000'000'000LL);
        auto data = std::make_shared<UpgradeData>();
        UpgradeManager& upgrades = *UpgradeManager::Instance();
        // Registration has to come first, because upgrading an unregistered name is refused and
        // would store no level.
        upgrades.RegisterOfflineEarnings("Speed", data, 0);
        upgrades.Upgrade("Speed", false);
        upgrades.ResetOfflineTime();
        // The argument orders differ: here the sub key precedes the number, while SetInt and
        // SetBool take the value before the sub key.
        VXCore::Tovaro::IncrementAndSetInt(Keys::UPGRADE_AFFORD_COUNT, "Speed", 1);
        VXCore::Tovaro::SetInt(Keys::UPGRADE_UNAFFORD_COUNT, 0, "Speed");
        VXCore::Tovaro::SetBool(Keys::UPGRADE_PURCHASED, true, "Speed");
        UnlockManager record;
        // Under "hats" this makes A the current item, unlocked and seen. Skipping B then adds it
        // to the skipped and the seen lists, but not to the unlocked one.
        record.ConfigureSystem("A", "hats");
        record.SkipItemWithClientID("B");
        ProgressRewardManager::Instance()->SetNewProgressForClientID("B", 42.5f);
    }

    // The gameplay bucket's value table as it is on disk: Base64 of the GZip of the JSON table.
    nlohmann::json TableOnDisk()
    {
        // A second store on the same folder reads what was written there, not the memory of the
        // shared instance, so the caller must save first.
        platform::PreferenceStore onDisk(m_dir.Path());
        // The bucket is stored as one JSON text whose "data" field carries the packed table beside
        // a version and a compression flag.
        const nlohmann::json entry = nlohmann::json::parse(onDisk.GetString(Keys::BUCKET_KEY));
        EXPECT_EQ(entry.value("version", ""), "0.0.1.0");
        EXPECT_TRUE(entry.value("compressed", false));
        std::string compressed;
        std::string text;
        std::string error;
        // Unpacking reverses the packing order: Base64 first, then GZip. These checks are
        // non-fatal because googletest's ASSERT macros need a function returning void.
        EXPECT_TRUE(VXCore::Utils::Base64::Decode(entry.value("data", ""), compressed));
        EXPECT_TRUE(VXCore::Utils::GZip::Decompress(compressed, 1 << 20, text, error)) << error;
        return nlohmann::json::parse(text);
    }
};
} // namespace

TEST_F(StoreKeys, KitValuesLiveInTheGameplayBucketUnderKeyAndSubKey)
{
    WriteEverything();
    // Pairs of key and sub key; an empty sub key means the value lies under the key alone.
    const std::vector<std::pair<const char*, const char*>> written = {{Keys::SIMPLE_BANK_MONEY, ""},
                                                                      {Keys::UPGRADE_MANAGER_UPGRADE, "Speed"},
                                                                      {Keys::WHILE_AWAY_TIME_STAMP, ""},
                                                                      {Keys::UPGRADE_PURCHASED, "Speed"},
                                                                      {Keys::UPGRADE_UNAFFORD_COUNT, "Speed"},
                                                                      {Keys::UPGRADE_AFFORD_COUNT, "Speed"},
                                                                      {Keys::UNLOCKED_ITEMS, "hats"},
                                                                      {Keys::SKIPPED_ITEMS, "hats"},
                                                                      {Keys::CURRENT_COSMETIC_ITEM, "hats"},
                                                                      {Keys::SEEN_COSMETICS, "hats"},
                                                                      {Keys::PROGRESS_REWARD_CURRENT_PERCENT, "B"}};
    for (const auto& [key, subKey] : written)
    {
        SCOPED_TRACE(std::string(key) + " + " + subKey);
        const VXCore::SaveData::BucketBase* bucket = m_manager->GetBucketForKey(key);
        ASSERT_NE(bucket, nullptr);
        EXPECT_EQ(bucket->GetBucketKey(), Keys::BUCKET_KEY);
        // The entry's name is the key followed directly by the sub key, with no separator.
        EXPECT_EQ(bucket->GetData().count(std::string(key) + subKey), 1u);
    }
    EXPECT_EQ(VXCore::Tovaro::GetLong(Keys::SIMPLE_BANK_MONEY), 5'000'000'000LL);
    EXPECT_EQ(VXCore::Tovaro::GetInt(Keys::UPGRADE_MANAGER_UPGRADE, 0, "Speed"), 1);
    // ResetOfflineTime wrote this value, so the check relies on the test's clock standing at a
    // fixed time.
    EXPECT_EQ(VXCore::Tovaro::GetInt(Keys::WHILE_AWAY_TIME_STAMP), 1'700'000'000);
    EXPECT_EQ(VXCore::Tovaro::GetString(Keys::CURRENT_COSMETIC_ITEM, "", "hats"), "A");
    EXPECT_FLOAT_EQ(VXCore::Tovaro::GetFloat(Keys::PROGRESS_REWARD_CURRENT_PERCENT, 0.0f, "B"), 42.5f);
}

TEST_F(StoreKeys, OnDiskTheValuesKeepTheirEncodings)
{
    WriteEverything();
    // Without saving, the second store opened by TableOnDisk would not see the new values.
    VXCore::Tovaro::Save();
    const nlohmann::json table = TableOnDisk();
    // The 64-bit amount is kept as a string of digits, whereas the 32-bit values below are plain
    // JSON numbers and the purchased flag is the number 1.
    EXPECT_EQ(table["simple_bank_money"], "5000000000");
    EXPECT_EQ(table["upgrade_manager_upgradeSpeed"], 1);
    EXPECT_EQ(table["while_away_time_stamp"], 1'700'000'000);
    EXPECT_EQ(table["upgrade_purchasedSpeed"], 1);
    // The stored names say "cost" although the constants say COUNT. The literal text is what
    // existing saves hold.
    EXPECT_EQ(table["upgrade_afford_costSpeed"], 1);
    EXPECT_EQ(table["upgrade_unafford_costSpeed"], 0);
    // Lists are JSON inside a string: the table entry is text that has to be parsed once more to
    // reach "savedList".
    EXPECT_EQ(nlohmann::json::parse(table["unlocked_itemshats"].get<std::string>()),
              nlohmann::json({{"savedList", {"A"}}}));
    EXPECT_EQ(nlohmann::json::parse(table["skipped_itemshats"].get<std::string>()),
              nlohmann::json({{"savedList", {"B"}}}));
    EXPECT_EQ(nlohmann::json::parse(table["seen_cosmeticshats"].get<std::string>()),
              nlohmann::json({{"savedList", {"A", "B"}}}));
    EXPECT_EQ(table["current_cosmetichats"], "A");
    EXPECT_FLOAT_EQ(table["progress_reward_current_progressB"].get<float>(), 42.5f);
}

TEST_F(StoreKeys, PreferenceKeysStayOutsideTheBuckets)
{
    ResourcesManager::Instance()->RegisterResource("Gems");
    ResourcesManager::Instance()->Add("Gems", 12);
    ScoreManager::Instance()->SetScore(9);
    ScoreManager::Instance()->UpdateScores();
    platform::PreferenceStore& prefs = platform::PreferenceStore::Instance();
    // The amount is stored as text, while the best score below is an integer. Both are readable
    // from the shared store before any flush.
    EXPECT_EQ(prefs.GetString("Resource_Gems"), "12");
    EXPECT_EQ(prefs.GetInt("bestScoreDetaulf"), 9);
    for (const char* key : {"Resource_Gems", "bestScoreDetaulf"})
        EXPECT_EQ(m_manager->GetBucketForKey(key), nullptr) << key;
    // They reach disk with the next flush of the store.
    VXCore::Tovaro::Save();
    platform::PreferenceStore onDisk(m_dir.Path());
    EXPECT_EQ(onDisk.GetString("Resource_Gems"), "12");
    EXPECT_EQ(onDisk.GetInt("bestScoreDetaulf"), 9);
}
