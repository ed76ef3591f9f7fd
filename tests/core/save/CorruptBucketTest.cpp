/*
 * Checks that a save bucket whose stored entry cannot be read starts empty, that the entry is kept
 * under a backup key, and that the other buckets still load. The tests write an entry straight to
 * disk with EditPreferencesOnDisk and then call Restart(), which makes the fixture's own objects
 * load it. Afterwards they look at the bucket, the backup in m_preferences or the logged error.
 */
#include "core/project/BucketGameplaySubmodule.h"
#include "core/save/BucketCodec.h"
#include "core/save/BucketUseStats.h"
#include "core/utils/Base64.h"
#include "platform/app/Log.h"

#include "save/SaveStoreFixture.h"
#include "save/SaveTestEntries.h"

using namespace VXCore::SaveData;
using S = BucketGameplaySubmodule;

namespace
{
const std::string BACKUP_KEY = std::string(S::BUCKET_KEY) + ".corrupt";
} // namespace

using CorruptBucket = SaveStoreFixture;

TEST_F(CorruptBucket, UnreadableEntryLeavesItsBucketEmptyKeepsABackupAndStartUpGoesOn)
{
    const std::string valid = BucketCodec::Encode({{"progress_manager_level", 4}});
    std::string damagedGZip = save_test::GZipOf(R"({"progress_manager_level": 4})");
    // A GZip stream ends with a four-byte CRC-32 and a four-byte length, so the fifth byte from
    // the end is the last of the checksum. The compressed data stays intact and the damage shows
    // only when the checksum is compared.
    damagedGZip[damagedGZip.size() - 5] = static_cast<char>(damagedGZip[damagedGZip.size() - 5] ^ 0x40);
    const struct
    {
        const char* name;
        std::string entry;
    } cases[] = {
        {"not JSON", "}{"},
        {"truncated entry", valid.substr(0, valid.size() - 7)},
        {"JSON that is not a table", "[4]"},
        {"bad Base64", save_test::CompressedEntryWithData("%%%%")},
        {"damaged GZip", save_test::CompressedEntryWithData(VXCore::Utils::Base64::Encode(damagedGZip))},
        {"truncated GZip",
         save_test::CompressedEntryWithData(VXCore::Utils::Base64::Encode(damagedGZip.substr(0, 15)))},
        {"decompressed value not a table", save_test::CompressedEntry("\"level 4\"")},
        {"decompressed size over the cap",
         save_test::CompressedEntry("{\"a\":\"" + std::string(BucketCodec::MAX_DECOMPRESSED_BYTES, '0') + "\"}")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EditPreferencesOnDisk([&](platform::PreferenceStore& preferences) {
            // Clears the backup of the previous case; with it still there, a different damaged
            // entry would be kept under a "-2" key and the check of BACKUP_KEY would fail.
            preferences.DeleteAll();
            preferences.SetString(S::BUCKET_KEY, c.entry);
            preferences.SetString(BucketUseStats::BUCKET_KEY, BucketCodec::Encode({{"stats_boot_count", 3}}));
        });
        Restart();

        EXPECT_TRUE(m_manager->GetBucket(S::BUCKET_KEY)->GetData().empty());
        // The default of -1 tells a missing value from both 0 and the 4 held by the damaged
        // entries.
        EXPECT_EQ(m_core->GetInt(S::PROGRESS_MANAGER_LEVEL, -1), -1);
        // A neighbouring bucket with a sound entry must load as usual.
        EXPECT_EQ(m_core->GetInt(BucketUseStats::BOOT_COUNT), 3);
        EXPECT_EQ(m_preferences->GetString(BACKUP_KEY), c.entry);

        // The backup is durable together with the flush that replaces the entry.
        m_core->SetInt(S::PROGRESS_MANAGER_LEVEL, 1);
        m_core->SaveBucketData();
        Restart();
        EXPECT_EQ(m_core->GetInt(S::PROGRESS_MANAGER_LEVEL), 1);
        EXPECT_EQ(m_preferences->GetString(BACKUP_KEY), c.entry);
    }
}

TEST_F(CorruptBucket, ErrorNamesTheBucketTheReasonAndTheBackup)
{
    EditPreferencesOnDisk([](platform::PreferenceStore& preferences) { preferences.SetString(S::BUCKET_KEY, "[4]"); });
    auto capture = std::make_shared<platform::CaptureLogSink>();
    // The sink is registered just around the restart, so it captures the messages of that start-up
    // and none from later tests.
    platform::Log::AddSink(capture);
    Restart();
    platform::Log::RemoveSink(capture);

    // Asserted before the first line is read, and it also shows that one bad bucket gives a single
    // error.
    ASSERT_EQ(capture->Lines(platform::LogLevel::Error).size(), 1u);
    EXPECT_EQ(capture->Lines(platform::LogLevel::Error)[0],
              "Save bucket \"BUCKET_GAMEPLAYSUBMODULE\" could not be loaded (the entry is not a JSON table); it starts "
              "empty and the unreadable entry was kept as \"BUCKET_GAMEPLAYSUBMODULE.corrupt\"");
}

TEST_F(CorruptBucket, EntryThatIsNotTextIsBackedUpWithItsType)
{
    EditPreferencesOnDisk([](platform::PreferenceStore& preferences) { preferences.SetInt(S::BUCKET_KEY, 17); });
    Restart();
    // The backup keeps the stored type: it is still the integer 17, not the text "17".
    EXPECT_EQ(m_preferences->TryGetInt(BACKUP_KEY), 17);
}

TEST_F(CorruptBucket, SameDamageIsBackedUpOnceAndNewDamageNeverOverwritesAnOldBackup)
{
    EditPreferencesOnDisk([](platform::PreferenceStore& preferences) { preferences.SetString(S::BUCKET_KEY, "{1"); });
    Restart();
    m_core->SaveBucketData();
    Restart();
    EXPECT_EQ(m_preferences->GetString(BACKUP_KEY), "{1");
    // Saving and starting again must not produce a second copy of damage that is already backed
    // up.
    EXPECT_FALSE(m_preferences->HasKey(BACKUP_KEY + "-2"));

    // The preferences are not cleared here, so the backup of "{1" is still present when "{2" is
    // found. The new entry differs from it and goes to the next free name, ending in "-2".
    EditPreferencesOnDisk([](platform::PreferenceStore& preferences) { preferences.SetString(S::BUCKET_KEY, "{2"); });
    Restart();
    EXPECT_EQ(m_preferences->GetString(BACKUP_KEY), "{1");
    EXPECT_EQ(m_preferences->GetString(BACKUP_KEY + "-2"), "{2");
}

TEST_F(CorruptBucket, EmptyOrMissingEntryIsAnEmptyBucketWithoutBackup)
{
    EditPreferencesOnDisk([](platform::PreferenceStore& preferences) { preferences.SetString(S::BUCKET_KEY, ""); });
    Restart();
    EXPECT_TRUE(m_manager->GetBucket(S::BUCKET_KEY)->GetData().empty());
    // An empty entry holds nothing worth keeping and counts as an empty bucket, not as damage.
    EXPECT_FALSE(m_preferences->HasKey(BACKUP_KEY));
}
