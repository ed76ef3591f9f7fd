#include "AppHooks.h"
#include "AppRegistration.h"

#include "platform/app/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PreferenceStore.h"

#include <optional>
#include <string_view>

namespace pinflow
{
// The process-wide preference store lives in the data directory from --data-dir, PINFLOW_DATA_DIR or SDL's
// per-user path, and is open before the first scene starts.
void AddPreferenceStoreHook()
{
    AppHooks::Add(AppHooks::Stage::EngineCreated, [](const Options& options) {
        if (options.memoryStore)
            return;
        const std::optional<std::string_view> fromCommandLine =
            options.dataDir.empty() ? std::nullopt : std::optional<std::string_view>(options.dataDir);
        if (const auto dataDirectory = platform::ResolveDataDirectory(fromCommandLine))
            platform::PreferenceStore::Instance().Open(*dataDirectory);
        else
            platform::Log::Error("No data directory: the game's progress will not be saved");
    });
}
} // namespace pinflow
