/*
 * Checks the save store from two sides: typed reads and writes on m_core, and the buckets behind
 * them on m_manager. A write finds the bucket that registered the key, lands in its table and
 * marks it; SaveBucketData then moves marked buckets into the preferences. In the persistence
 * tests Restart() separates writing from reading, so what is read after it has to come from stored
 * data. Other tests fix the answer for wrong types, unknown keys, broken text and old bare
 * entries: the caller's default or an empty container.
 */
#include "core/project/BucketGameplay.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "core/save/BucketAudio.h"
#include "core/save/BucketDevice.h"
#include "core/save/BucketHaptic.h"
#include "core/save/BucketUseStats.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>

#include "save/SaveStoreFixture.h"
#include "save/SaveTestEntries.h"

using namespace VXCore::SaveData;
using S = BucketGameplaySubmodule;

namespace
{
std::vector<std::string> StorageKeys(const SaveDataManager& manager)
{
    std::vector<std::string> keys;
    for (const auto& bucket : manager.GetBuckets())
    {
        keys.push_back(bucket->GetBucketKey());
    }
    return keys;
}
} // namespace

using SaveStore = SaveStoreFixture;

// The names are written out as literals and matched exactly and in order, so renaming, moving or
// dropping a stored key fails here even when code using the constants still compiles.
TEST_F(SaveStore, CreatesFrameworkBucketsThenProjectBucketsWithTheirKeysInOrder)
{
    EXPECT_THAT(StorageKeys(*m_manager),
                testing::ElementsAre("BUCKET_DEVICE", "BUCKET_USE_STATS", "Audio", "BUCKET_HAPTIC_MANAGER",
                                     "BUCKET_GAMEPLAYSUBMODULE", "BUCKET_GAMEPLAY"));

    const auto& buckets = m_manager->GetBuckets();
    EXPECT_THAT(buckets[0]->GetRegisteredKeys(), testing::ElementsAre("vendor_id"));
    EXPECT_THAT(buckets[1]->GetRegisteredKeys(),
                testing::ElementsAre("stats_session_count", "stats_boot_count", "stats_install_time",
                                     "stats_session_count_this_version", "stats_boot_count_this_version",
                                     "stats_session_finished_time_stamp", "accumulative_session_time",
                                     "total_number_of_plays", "interstitials_watched", "current_install_version",
                                     "original_install_version"));
    EXPECT_THAT(buckets[2]->GetRegisteredKeys(), testing::ElementsAre("MUSIC_ENABLED", "SFX_ENABLED"));
    EXPECT_THAT(buckets[3]->GetRegisteredKeys(), testing::ElementsAre("haptic_enabled"));
    EXPECT_THAT(buckets[4]->GetRegisteredKeys(),
                testing::ElementsAre("simple_bank_money", "progress_manager_level", "progress_manager_stage",
                                     "upgrade_manager_upgrade", "while_away_time_stamp", "upgrade_purchased",
                                     "upgrade_unafford_cost", "unlocked_items", "skipped_items", "current_cosmetic",
                                     "prize_box_keys", "prize_box_current_index", "progress_reward_current_progress",
                                     "seen_cosmetics", "double_button_ignore_count", "visits_to_prize_box_screen",
                                     "cosmetic_unlock_index", "visits_to_prize_box_screen_no_cosmetic",
                                     "upgrade_afford_cost"));
    EXPECT_THAT(buckets[5]->GetRegisteredKeys(), testing::ElementsAre("sample_ley", "level_stars", "level_free_hints"));
    EXPECT_EQ(m_manager->GetBucketForKey(S::UPGRADE_AFFORD_COUNT), buckets[4].get());
    EXPECT_EQ(m_manager->GetBucket("Audio"), buckets[2].get());
}

TEST_F(SaveStore, FreshInstallReadsEveryDefault)
{
    EXPECT_EQ(m_core->GetLong(S::SIMPLE_BANK_MONEY, 0), 0);
    EXPECT_EQ(m_core->GetInt(S::PROGRESS_MANAGER_LEVEL, 0), 0);
    EXPECT_EQ(m_core->GetInt(S::PROGRESS_MANAGER_STAGE, 0), 0);
    EXPECT_EQ(m_core->GetInt(S::UPGRADE_MANAGER_UPGRADE, 2, "Speed"), 2);
    EXPECT_EQ(m_core->GetInt(S::WHILE_AWAY_TIME_STAMP, 1700000000), 1700000000);
    EXPECT_FALSE(m_core->GetBool(S::UPGRADE_PURCHASED, false, "Speed"));
    EXPECT_EQ(m_core->GetInt(S::UPGRADE_AFFORD_COUNT, 0, "Speed"), 0);
    EXPECT_TRUE(m_core->GetList<std::string>(S::UNLOCKED_ITEMS, "Hats").empty());
    EXPECT_TRUE(m_core->GetList<std::string>(S::SKIPPED_ITEMS, "Hats").empty());
    EXPECT_TRUE(m_core->GetList<std::string>(S::SEEN_COSMETICS, "Hats").empty());
    EXPECT_EQ(m_core->GetString(S::CURRENT_COSMETIC_ITEM, "DefaultHat", "Hats"), "DefaultHat");
    EXPECT_EQ(m_core->GetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT, 0.0f, "Client"), 0.0f);
    EXPECT_TRUE(m_core->GetBool(BucketAudio::MUSIC_ENABLED, true));
    EXPECT_TRUE(m_core->GetBool(BucketAudio::SFX_ENABLED, true));
    EXPECT_TRUE(m_core->GetBool(BucketHaptic::HAPTIC_ENABLED, true));
    // Reading must leave no trace: a default that got stored, or a bucket marked for saving by a
    // read, would show up here.
    for (const auto& bucket : m_manager->GetBuckets())
    {
        EXPECT_TRUE(bucket->GetData().empty()) << bucket->GetBucketKey();
        EXPECT_FALSE(bucket->NeedsSaveToDisk()) << bucket->GetBucketKey();
    }
}

// The stored name is plain concatenation: "upgrade_manager_upgrade" and "Speed" give
// "upgrade_manager_upgradeSpeed". Entries are found by that exact text, so adding a separator
// would orphan those already saved.
TEST_F(SaveStore, SubKeyIsAppendedToTheKeyWithoutSeparator)
{
    m_core->SetInt(S::UPGRADE_MANAGER_UPGRADE, 3, "Speed");

    const BucketBase* bucket = m_manager->GetBucket(S::BUCKET_KEY);
    ASSERT_NE(bucket->FindValue("upgrade_manager_upgradeSpeed"), nullptr);
    EXPECT_EQ(*bucket->FindValue("upgrade_manager_upgradeSpeed"), 3);
    EXPECT_EQ(m_core->GetInt(S::UPGRADE_MANAGER_UPGRADE, 1, "Speed"), 3);
    EXPECT_EQ(m_core->GetInt(S::UPGRADE_MANAGER_UPGRADE, 1), 1);
    EXPECT_EQ(m_core->GetInt(S::UPGRADE_MANAGER_UPGRADE, 1, "Power"), 1);
}

TEST_F(SaveStore, ValuesSurviveFlushAndRestartWithTheirTypes)
{
    // Far above 2147483647, the largest 32-bit signed value, so a narrowing anywhere on the way to
    // the store and back would change it.
    constexpr std::int64_t BEYOND_32_BITS = 9'000'000'000'123LL;
    m_core->SetLong(S::SIMPLE_BANK_MONEY, BEYOND_32_BITS);
    m_core->SetInt(S::PROGRESS_MANAGER_LEVEL, -7);
    m_core->SetBool(BucketAudio::MUSIC_ENABLED, false);
    // 0.1 has no exact binary form, and the later check uses EXPECT_EQ, so the saved form must
    // keep enough digits to restore the identical float.
    m_core->SetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT, 0.1f, "Client");
    m_core->SetString(S::CURRENT_COSMETIC_ITEM, "Crown \xE2\x99\x9B", "Hats");
    m_core->SetList<std::string>(S::UNLOCKED_ITEMS, {"Crown", "Cap"}, "Hats");
    m_core->SetDictionary<std::string, int>(S::SEEN_COSMETICS, {{"Crown", 2}, {"Cap", 5}});
    // The lowest 64-bit value has no positive counterpart in its type, which breaks conversions
    // that parse the digits first and negate afterwards.
    m_core->SetLong(BucketUseStats::INSTALL_TIME, std::numeric_limits<std::int64_t>::min());
    m_core->SaveBucketData();
    Restart();

    EXPECT_EQ(m_core->GetLong(S::SIMPLE_BANK_MONEY), BEYOND_32_BITS);
    EXPECT_EQ(m_core->GetInt(S::PROGRESS_MANAGER_LEVEL), -7);
    EXPECT_FALSE(m_core->GetBool(BucketAudio::MUSIC_ENABLED, true));
    EXPECT_EQ(m_core->GetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT, 0.0f, "Client"), 0.1f);
    EXPECT_EQ(m_core->GetString(S::CURRENT_COSMETIC_ITEM, "", "Hats"), "Crown \xE2\x99\x9B");
    EXPECT_THAT(m_core->GetList<std::string>(S::UNLOCKED_ITEMS, "Hats"), testing::ElementsAre("Crown", "Cap"));
    // The pairs come back ordered by key, so "Cap" precedes "Crown" although it was given second.
    EXPECT_THAT((m_core->GetDictionary<std::string, int>(S::SEEN_COSMETICS)),
                testing::ElementsAre(testing::Pair("Cap", 5), testing::Pair("Crown", 2)));
    EXPECT_EQ(m_core->GetLong(BucketUseStats::INSTALL_TIME), std::numeric_limits<std::int64_t>::min());
}

// The flush captures level 5. The later 6 and the stage 2 exist only in memory, so after the
// restart the level is back at 5 and the stage, never flushed, reads 0.
TEST_F(SaveStore, WriteWithoutFlushIsLostWhenTheProcessDies)
{
    m_core->SetInt(S::PROGRESS_MANAGER_LEVEL, 5);
    m_core->SaveBucketData();
    m_core->SetInt(S::PROGRESS_MANAGER_LEVEL, 6);
    m_core->SetInt(S::PROGRESS_MANAGER_STAGE, 2);
    Restart();

    EXPECT_EQ(m_core->GetInt(S::PROGRESS_MANAGER_LEVEL), 5);
    EXPECT_EQ(m_core->GetInt(S::PROGRESS_MANAGER_STAGE), 0);
}

TEST_F(SaveStore, FlushWritesOnlyChangedBucketsAndClearsTheirMark)
{
    m_core->SetInt(S::PROGRESS_MANAGER_LEVEL, 1);
    EXPECT_TRUE(m_manager->GetBucket(S::BUCKET_KEY)->NeedsSaveToDisk());
    m_core->SaveBucketData();

    EXPECT_FALSE(m_manager->GetBucket(S::BUCKET_KEY)->NeedsSaveToDisk());
    EXPECT_TRUE(m_preferences->HasKey(S::BUCKET_KEY));
    EXPECT_FALSE(m_preferences->HasKey(BucketDevice::BUCKET_KEY));
}

TEST_F(SaveStore, BoolIsStoredAsIntegerOneOrZero)
{
    m_core->SetBool(S::UPGRADE_PURCHASED, true, "Speed");
    EXPECT_EQ(m_core->GetInt(S::UPGRADE_PURCHASED, 0, "Speed"), 1);
    m_core->SetBool(S::UPGRADE_PURCHASED, false, "Speed");
    // The default 9 tells a stored 0 apart from a missing value.
    EXPECT_EQ(m_core->GetInt(S::UPGRADE_PURCHASED, 9, "Speed"), 0);

    // A stored 2 reads as false, and not as the default true, since the entry exists and holds an
    // integer that is not 1.
    m_core->SetInt(S::UPGRADE_PURCHASED, 2, "Power");
    EXPECT_FALSE(m_core->GetBool(S::UPGRADE_PURCHASED, true, "Power"));
}

// A mismatch is answered with the default instead of a conversion, so the defaults differ from
// what a conversion would give: 0.5 cut to an integer would be 0, not -1.
TEST_F(SaveStore, ReadWithAnotherTypeGivesTheDefault)
{
    m_core->SetString(S::CURRENT_COSMETIC_ITEM, "Crown");
    EXPECT_EQ(m_core->GetInt(S::CURRENT_COSMETIC_ITEM, -1), -1);
    EXPECT_EQ(m_core->GetLong(S::CURRENT_COSMETIC_ITEM, -1), -1);
    EXPECT_TRUE(m_core->GetList<std::string>(S::CURRENT_COSMETIC_ITEM).empty());

    m_core->SetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT, 0.5f);
    EXPECT_EQ(m_core->GetInt(S::PROGRESS_REWARD_CURRENT_PERCENT, -1), -1);
    EXPECT_EQ(m_core->GetString(S::PROGRESS_REWARD_CURRENT_PERCENT, "d"), "d");

    // Any number reads as a float, and a whole number as a long.
    m_core->SetInt(S::PROGRESS_MANAGER_LEVEL, 12);
    EXPECT_EQ(m_core->GetFloat(S::PROGRESS_MANAGER_LEVEL), 12.0f);
    EXPECT_EQ(m_core->GetLong(S::PROGRESS_MANAGER_LEVEL), 12);
}

// JSON has no number for infinity or NaN, so neither could be written to a bucket entry; the write
// is dropped and 0.25 stays, even across a flush.
TEST_F(SaveStore, NonFiniteFloatIsRefusedAndThePreviousValueKept)
{
    m_core->SetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT, 0.25f);
    m_core->SetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT, std::numeric_limits<float>::infinity());
    m_core->SetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT, std::numeric_limits<float>::quiet_NaN());
    m_core->SaveBucketData();
    Restart();
    EXPECT_EQ(m_core->GetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT), 0.25f);
}

TEST_F(SaveStore, UnregisteredKeyReadsDefaultAndDropsWrites)
{
    m_core->SetInt("no_such_key", 4);
    m_core->SetString("no_such_key", "x");
    EXPECT_EQ(m_core->GetInt("no_such_key", 11), 11);
    for (const auto& bucket : m_manager->GetBuckets())
    {
        EXPECT_TRUE(bucket->GetData().empty());
    }
}

TEST_F(SaveStore, LegacyPreferenceEntryIsReadUntilTheBucketHoldsAValue)
{
    // These entries sit directly in the preferences under the bare key, outside any bucket. They
    // are put there before the restart so that the store starts up with them present.
    EditPreferencesOnDisk([](platform::PreferenceStore& preferences) {
        preferences.SetInt("progress_manager_level", 4);
        preferences.SetInt("upgrade_purchased", 1);
        preferences.SetFloat("progress_reward_current_progress", 0.75f);
        preferences.SetString("current_cosmetic", "OldHat");
        preferences.SetString("simple_bank_money", "99");
    });
    Restart();

    EXPECT_EQ(m_core->GetInt(S::PROGRESS_MANAGER_LEVEL, 0), 4);
    // The sub-key plays no part in the legacy look-up.
    EXPECT_TRUE(m_core->GetBool(S::UPGRADE_PURCHASED, false, "Speed"));
    EXPECT_EQ(m_core->GetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT), 0.75f);
    EXPECT_EQ(m_core->GetString(S::CURRENT_COSMETIC_ITEM), "OldHat");
    // Longs have no legacy fallback.
    EXPECT_EQ(m_core->GetLong(S::SIMPLE_BANK_MONEY, 0), 0);
    // A legacy entry of another type is not taken.
    EXPECT_EQ(m_core->GetInt(S::CURRENT_COSMETIC_ITEM, -1), -1);

    // 0 is also the default here, and still it must hide the legacy 4: what counts is that the
    // bucket holds an entry, not what its value is.
    m_core->SetInt(S::PROGRESS_MANAGER_LEVEL, 0);
    EXPECT_EQ(m_core->GetInt(S::PROGRESS_MANAGER_LEVEL, 0), 0);
}

TEST_F(SaveStore, UnparsableListOrDictionaryReadsEmpty)
{
    // Five kinds of damage: text that is no JSON, a list that is a number, elements of mixed type,
    // keys without values, and two keys for one value. A single bad part empties the whole result.
    const struct
    {
        const char* text;
    } cases[] = {{"not json"},
                 {R"({"savedList": 5})"},
                 {R"({"savedList": [1, "two"]})"},
                 {R"({"key": ["a"]})"},
                 {R"({"key": ["a", "b"], "value": [1]})"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        m_core->SetString(S::UNLOCKED_ITEMS, c.text);
        EXPECT_TRUE(m_core->GetList<std::string>(S::UNLOCKED_ITEMS).empty());
        EXPECT_TRUE((m_core->GetDictionary<std::string, int>(S::UNLOCKED_ITEMS).empty()));
    }
    // 2147483648 is one above the largest 32-bit int, so the whole list is refused, the valid 1
    // included.
    m_core->SetString(S::UNLOCKED_ITEMS, R"({"savedList": [1, 2147483648]})");
    EXPECT_TRUE(m_core->GetList<int>(S::UNLOCKED_ITEMS).empty());
}

// A list is wrapped in an object under "savedList"; a dictionary becomes two arrays matched by
// position, so x pairs with 1 and y with 2. The comparison is on exact text, so added spaces or
// reordered members fail too.
TEST_F(SaveStore, ListsAndDictionariesUseTheirDocumentedText)
{
    m_core->SetList<std::string>(S::UNLOCKED_ITEMS, {"a", "b"});
    m_core->SetDictionary<std::string, int>(S::SKIPPED_ITEMS, {{"x", 1}, {"y", 2}});
    EXPECT_EQ(m_core->GetString(S::UNLOCKED_ITEMS), R"({"savedList":["a","b"]})");
    EXPECT_EQ(m_core->GetString(S::SKIPPED_ITEMS), R"({"key":["x","y"],"value":[1,2]})");
}

TEST_F(SaveStore, IncrementAndDeleteKey)
{
    // An absent entry counts as 0: 0 + 2 gives 2, then 2 + 3 gives 5.
    EXPECT_EQ(m_core->IncrementAndSetInt(S::UPGRADE_AFFORD_COUNT, "Speed", 2), 2);
    EXPECT_EQ(m_core->IncrementAndSetInt(S::UPGRADE_AFFORD_COUNT, "Speed", 3), 5);
    EXPECT_EQ(m_core->GetInt(S::UPGRADE_AFFORD_COUNT, 0, "Speed"), 5);

    // At the upper limit the sum stays at 2147483647, where a plain signed addition would
    // overflow.
    m_core->SetInt(S::UPGRADE_AFFORD_COUNT, std::numeric_limits<std::int32_t>::max(), "Max");
    EXPECT_EQ(m_core->IncrementAndSetInt(S::UPGRADE_AFFORD_COUNT, "Max", 1), std::numeric_limits<std::int32_t>::max());

    m_core->DeleteKey(S::UPGRADE_AFFORD_COUNT, "Speed");
    EXPECT_EQ(m_core->GetInt(S::UPGRADE_AFFORD_COUNT, -1, "Speed"), -1);
}

// With no manager behind it CoreAccess still answers: reads give the default, lists are empty and
// writes go nowhere, so these calls need no check beforehand.
TEST(CoreAccess, WithoutStoreManagerReadsDefaultsAndDropsWrites)
{
    VXCore::CoreAccess core;
    core.SetInt(S::PROGRESS_MANAGER_LEVEL, 3);
    EXPECT_EQ(core.GetInt(S::PROGRESS_MANAGER_LEVEL, 8), 8);
    EXPECT_TRUE(core.GetBool(BucketAudio::MUSIC_ENABLED, true));
    EXPECT_EQ(core.GetString(S::CURRENT_COSMETIC_ITEM, "d"), "d");
    EXPECT_EQ(core.GetLong(S::SIMPLE_BANK_MONEY, 5), 5);
    EXPECT_TRUE(core.GetList<int>(S::UNLOCKED_ITEMS).empty());
    // The sum starts from 0 and is returned, 0 + 1 = 1, though there is nowhere to store it.
    EXPECT_EQ(core.IncrementAndSetInt(S::UPGRADE_AFFORD_COUNT, "", 1), 1);
    core.SaveBucketData();
}
