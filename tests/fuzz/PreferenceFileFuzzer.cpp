// Feeds arbitrary bytes to the preference store as its file, then starts the save store on it. Reading must never
// crash; what it accepts must write back to a file that reads to the same store, and every bucket must load (or be
// kept aside) without stopping the start-up.
#include "core/CoreAccess.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "core/save/SaveDataManager.h"
#include "platform/app/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using S = BucketGameplaySubmodule;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::PreferenceStore preferences;
    std::string error;
    if (!preferences.Deserialize(text, error))
        return 0;
    const std::string written = preferences.Serialize();
    platform::PreferenceStore reread;
    if (!reread.Deserialize(written, error) || reread.Serialize() != written)
        __builtin_trap();

    ProjectSaveDataInterface project;
    VXCore::SaveData::SaveDataManager manager(preferences);
    manager.Initialise(&project);
    VXCore::CoreAccess core(&manager);
    // The reads the game makes at start-up, legacy entries of the bare keys included.
    core.GetInt(S::PROGRESS_MANAGER_LEVEL, 0);
    core.GetInt(S::PROGRESS_MANAGER_STAGE, 0);
    core.GetLong(S::SIMPLE_BANK_MONEY, 0);
    core.GetFloat(S::PROGRESS_REWARD_CURRENT_PERCENT, 0.0f);
    core.GetString(S::CURRENT_COSMETIC_ITEM, "");
    core.GetList<std::string>(S::UNLOCKED_ITEMS);
    core.IncrementAndSetInt(S::PROGRESS_MANAGER_LEVEL, "", 1);
    for (const auto& bucket : manager.GetBuckets())
        if (bucket->NeedsSaveToDisk())
            bucket->SaveToDisk(preferences);
    return 0;
}
