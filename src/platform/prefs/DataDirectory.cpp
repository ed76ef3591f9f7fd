/*
 * Chooses the data directory from three sources in turn and stops at the first usable one. A path
 * from the command line or environment is returned as given, without checking that it exists,
 * while SDL creates its folder if needed.
 */
#include "DataDirectory.h"

#include "platform/app/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace platform
{
namespace
{
constexpr const char* DATA_DIR_VARIABLE = "PINFLOW_DATA_DIR";
constexpr const char* APP_NAME = "Pinflow";
} // namespace

std::optional<std::filesystem::path> ResolveDataDirectory(std::optional<std::string_view> cliDataDir)
{
    if (cliDataDir && !cliDataDir->empty())
    {
        return std::filesystem::path(*cliDataDir);
    }
    // A variable that is set but empty falls through to SDL.
    if (const char* fromEnvironment = std::getenv(DATA_DIR_VARIABLE); fromEnvironment && *fromEnvironment)
    {
        return std::filesystem::path(fromEnvironment);
    }
    // An empty organisation keeps the folder directly under the user's data directory.
    char* prefPath = SDL_GetPrefPath("", APP_NAME);
    if (!prefPath)
    {
        Log::Error(std::string("No data directory: SDL has no preference path (") + SDL_GetError() +
                   "); pass --data-dir or set " + DATA_DIR_VARIABLE);
        return std::nullopt;
    }
    // Copied first, because SDL's string is freed next.
    std::filesystem::path resolved(prefPath);
    SDL_free(prefPath);
    return resolved;
}
} // namespace platform
