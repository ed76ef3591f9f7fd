// Feeds arbitrary bytes to bucket loading as a preference-store entry. Loading must never crash, and whatever it
// accepts must write back to an entry that loads to the same table.
#include "core/CoreAccess.h"
#include "core/project/BucketGameplaySubmodule.h"
#include "core/project/ProjectSaveDataInterface.h"
#include "core/save/BucketCodec.h"
#include "core/save/SaveDataManager.h"
#include "platform/app/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

using S = BucketGameplaySubmodule;
using VXCore::SaveData::BucketCodec;
using VXCore::SaveData::ValueTable;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every rejected input logs an error; printing them would only slow the run.
    platform::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string entry(reinterpret_cast<const char*>(data), size);

    ValueTable table;
    std::string error;
    if (BucketCodec::Decode(entry, table, error))
    {
        const std::string written = BucketCodec::Encode(table);
        ValueTable reread;
        if (!BucketCodec::Decode(written, reread, error) || BucketCodec::Encode(reread) != written)
        {
            __builtin_trap();
        }
    }

    platform::PreferenceStore preferences;
    preferences.SetString(S::BUCKET_KEY, entry);
    ProjectSaveDataInterface project;
    VXCore::SaveData::SaveDataManager manager(preferences);
    manager.Initialise(&project);

    // Typed reads of whatever the entry held under the registered keys.
    VXCore::CoreAccess core(&manager);
    for (const char* key : {S::SIMPLE_BANK_MONEY, S::PROGRESS_MANAGER_LEVEL, S::UNLOCKED_ITEMS, S::SEEN_COSMETICS})
    {
        core.GetInt(key);
        core.GetBool(key);
        core.GetFloat(key);
        core.GetLong(key);
        core.GetString(key);
        core.GetList<int>(key);
        core.GetList<std::string>(key);
        core.GetDictionary<std::string, float>(key);
    }
    core.IncrementAndSetInt(S::PROGRESS_MANAGER_LEVEL, "", 1);
    for (const auto& bucket : manager.GetBuckets())
    {
        if (bucket->NeedsSaveToDisk())
        {
            bucket->SaveToDisk(preferences);
        }
    }
    return 0;
}
