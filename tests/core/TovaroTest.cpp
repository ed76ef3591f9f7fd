/*
 * Checks that the static access class passes reads and writes to whichever save manager is
 * installed, and does without one. The second test writes one value of each kind, saves, then
 * installs a new manager on the same directory and reads everything back, so the values must have
 * gone through the file.
 */
#include "core/Tovaro.h"

#include "core/Vovirare.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "core/save/SaveDataManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/ScopedTempDirectory.h"

#include <gtest/gtest.h>

using VXCore::Tovaro;
using VXCore::Vovirare;
using S = BucketGameplaySubmodule;

TEST(Tovaro, ReadsDefaultsAndDropsWritesBeforeStartUpInstallsTheStore)
{
    Vovirare::Instance().InitialiseCoreVovirare(nullptr);
    Tovaro::SetInt(S::PROGRESS_MANAGER_LEVEL, 3);
    // The 3 was dropped, so the read gives its own default of 9.
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL, 9), 9);
    Tovaro::Save();
}

TEST(Tovaro, ForwardsEveryOperationToTheInstalledStore)
{
    ScopedTempDirectory dir;
    platform::PreferenceStore preferences(dir.Path());
    ProjectSaveDataInterface project;
    VXCore::SaveData::SaveDataManager manager(preferences);
    manager.Initialise(&project);
    Vovirare::Instance().InitialiseCoreVovirare(&manager);

    Tovaro::SetInt(S::PROGRESS_MANAGER_LEVEL, 3);
    Tovaro::SetBool(S::UPGRADE_PURCHASED, true, "Speed");
    Tovaro::SetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT, 0.5f, "C");
    // Too large for 32 bits, so a narrowing on the way would change it.
    Tovaro::SetLong(S::SIMPLE_BANK_MONEY, 1LL << 40);
    Tovaro::SetString(S::CURRENT_COSMETIC_ITEM, "Cap");
    Tovaro::SetList<int>(S::UNLOCKED_ITEMS, {1, 2});
    Tovaro::SetDictionary<int, std::string>(S::SKIPPED_ITEMS, {{1, "a"}});
    // The counter does not exist yet and counts from 0, so adding 4 gives 4.
    EXPECT_EQ(Tovaro::IncrementAndSetInt(S::UPGRADE_AFFORD_COUNT, "Speed", 4), 4);
    Tovaro::DeleteKey(S::PROGRESS_MANAGER_STAGE);
    Tovaro::Save();

    platform::PreferenceStore reread(dir.Path());
    VXCore::SaveData::SaveDataManager restarted(reread);
    restarted.Initialise(&project);
    Vovirare::Instance().InitialiseCoreVovirare(&restarted);
    EXPECT_EQ(Tovaro::GetInt(S::PROGRESS_MANAGER_LEVEL), 3);
    EXPECT_TRUE(Tovaro::GetBool(S::UPGRADE_PURCHASED, false, "Speed"));
    EXPECT_EQ(Tovaro::GetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT, 0.0f, "C"), 0.5f);
    EXPECT_EQ(Tovaro::GetLong(S::SIMPLE_BANK_MONEY), 1LL << 40);
    EXPECT_EQ(Tovaro::GetString(S::CURRENT_COSMETIC_ITEM), "Cap");
    EXPECT_EQ(Tovaro::GetList<int>(S::UNLOCKED_ITEMS), (std::vector<int>{1, 2}));
    EXPECT_EQ((Tovaro::GetDictionary<int, std::string>(S::SKIPPED_ITEMS)), (std::map<int, std::string>{{1, "a"}}));
    EXPECT_EQ(Tovaro::GetInt(S::UPGRADE_AFFORD_COUNT, 0, "Speed"), 4);

    // The managers are local to this test, so the global access must let go of them before they
    // are destroyed.
    Vovirare::Instance().InitialiseCoreVovirare(nullptr);
}
