// Writes a save store with known values ("write DIR"), or loads one and prints what the game reads from it as one
// JSON line ("read DIR"), so that an independent implementation can check both directions of the on-disk form.
#include "core/CoreAccess.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "core/save/BucketAudio.h"
#include "core/save/SaveDataManager.h"
#include "platform/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <iostream>

using S = BucketGameplaySubmodule;

// Returns 0 on success, 1 when the buckets could not be saved and 2 for wrong arguments. The
// argument count is tested first, so argv[1] is not compared unless it exists. Both modes build
// the same chain, from preference store to manager to CoreAccess, and the manager is initialised
// before values are accessed.
int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "write") != 0 && std::strcmp(argv[1], "read") != 0))
    {
        std::cerr << "usage: " << argv[0] << " write|read DATA_DIR\n";
        return 2;
    }
    platform::PreferenceStore preferences(argv[2]);
    ProjectSaveDataInterface project;
    VXCore::SaveData::SaveDataManager manager(preferences);
    manager.Initialise(&project);
    VXCore::CoreAccess core(&manager);

    if (std::strcmp(argv[1], "write") == 0)
    {
        // This is 2^53 + 1, which a double cannot hold: a reader that goes through doubles would
        // get 9007199254740992 and show the loss.
        core.SetLong(S::SIMPLE_BANK_MONEY, 9007199254740993LL);
        core.SetInt(S::PROGRESS_MANAGER_LEVEL, 42);
        core.SetInt(S::UPGRADE_MANAGER_UPGRADE, 3, "Speed");
        core.SetBool(S::UPGRADE_PURCHASED, true, "Speed");
        core.SetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT, 0.1f, "Client");
        // The escaped bytes are one non-ASCII character in UTF-8, so the text encoding is checked
        // too.
        core.SetString(S::CURRENT_COSMETIC_ITEM, "Crown \xC3\xA9", "Hats");
        core.SetList<std::string>(S::UNLOCKED_ITEMS, {"Crown", "Cap"}, "Hats");
        core.SetDictionary<std::string, int>(S::SEEN_COSMETICS, {{"Cap", 2}, {"Crown", 1}});
        core.SetBool(VXCore::SaveData::BucketAudio::MUSIC_ENABLED, false);
        return manager.SaveAllBuckets() ? 0 : 1;
    }

    nlohmann::json read;
    // The labels are part of the output that a checker matches; those of suffixed values end in
    // the suffix, such as "Speed".
    read["simple_bank_money"] = core.GetLong(S::SIMPLE_BANK_MONEY);
    read["progress_manager_level"] = core.GetInt(S::PROGRESS_MANAGER_LEVEL);
    read["upgrade_manager_upgradeSpeed"] = core.GetInt(S::UPGRADE_MANAGER_UPGRADE, 0, "Speed");
    read["progress_reward_current_progressClient"] =
        static_cast<double>(core.GetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT, 0.0f, "Client"));
    read["current_cosmeticHats"] = core.GetString(S::CURRENT_COSMETIC_ITEM, "", "Hats");
    read["unlocked_itemsHats"] = core.GetList<std::string>(S::UNLOCKED_ITEMS, "Hats");
    // The default is the opposite of the value that "write" stores, so a missing entry shows up as
    // true instead of passing for the stored false.
    read["MUSIC_ENABLED"] = core.GetBool(VXCore::SaveData::BucketAudio::MUSIC_ENABLED, true);
    std::cout << read.dump() << "\n";
    return 0;
}
