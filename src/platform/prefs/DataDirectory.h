#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform
{
// The directory that holds the player's data: `cliDataDir` (from --data-dir) when given, else the environment
// variable PINFLOW_DATA_DIR when set and not empty, else SDL's per-user preference path for "Pinflow". Returns none,
// after logging why, when SDL cannot provide a path.
std::optional<std::filesystem::path> ResolveDataDirectory(std::optional<std::string_view> cliDataDir);
} // namespace platform
