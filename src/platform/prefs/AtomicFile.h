#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform
{
// Replaces a file so that readers only ever see the old or the new contents, even across a crash or power loss:
// the contents go to "<path>.tmp", which is synced and then renamed over `path`.
class AtomicFile
{
  public:
    // Writes and syncs the temporary file beside `path` without touching `path`. On failure returns false and
    // describes the failure in `error`.
    static bool WriteTemporary(const std::filesystem::path& path, std::string_view contents, std::string& error);

    // Renames the temporary file over `path` and syncs the directory entry.
    static bool CommitTemporary(const std::filesystem::path& path, std::string& error);

    // Both steps; the temporary file is removed again when either fails.
    static bool Write(const std::filesystem::path& path, std::string_view contents, std::string& error);

    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
};
} // namespace platform
