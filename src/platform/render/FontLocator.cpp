/*
 * Turns a font face into the path of its DejaVu Sans file. Find goes through the folders from
 * SearchFolders in order, searches each with SearchBelow and keeps the answer in the static table
 * behind Found until Reset empties it. An unset slot means the face was not looked up yet, while a
 * slot holding an empty string means the search failed, so a failure is remembered as well.
 */
#include "FontLocator.h"

#include "platform/data/Resources.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace platform
{
namespace
{
namespace fs = std::filesystem;

// One slot per FontFace value, indexed by casting the face, so a new face needs a larger array.
std::array<std::optional<std::string>, 4>& Found()
{
    static std::array<std::optional<std::string>, 4> found;
    return found;
}

bool IsFile(const fs::path& path)
{
    // With an error code the check answers false for an unreadable path instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Looks for `name` in `folder` and below it; stops at the first match in directory order sorted by path so the
// answer does not depend on the file system's listing order.
std::optional<std::string> SearchBelow(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return std::nullopt;
    if (IsFile(folder / name))
        return (folder / name).string();
    std::optional<std::string> best;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // An error while walking ends the loop, and the best match so far is still returned.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    {
        // Direct children have depth 0, so a file up to six folders down is still considered.
        if (it.depth() > 6)
        {
            it.disable_recursion_pending();
            continue;
        }
        if (it->path().filename() == name && IsFile(it->path()))
        {
            std::string candidate = it->path().string();
            if (!best || candidate < *best)
                best = candidate;
        }
    }
    return best;
}
} // namespace

const char* FontLocator::FileName(FontFace face)
{
    switch (face)
    {
    case FontFace::BOLD:
        return "DejaVuSans-Bold.ttf";
    case FontFace::ITALIC:
        return "DejaVuSans-Oblique.ttf";
    case FontFace::BOLD_ITALIC:
        return "DejaVuSans-BoldOblique.ttf";
    case FontFace::REGULAR:
    default:
        return "DejaVuSans.ttf";
    }
}

std::vector<std::string> FontLocator::SearchFolders()
{
    std::vector<std::string> folders;
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("PINFLOW_FONT_DIR"); dir && *dir)
        folders.emplace_back(dir);
    folders.push_back((fs::path(Resources::Root()) / "fonts").string());
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        folders.push_back((fs::path(xdg) / "fonts").string());
    if (const char* home = std::getenv("HOME"); home && *home)
    {
        folders.push_back((fs::path(home) / ".local/share/fonts").string());
        folders.push_back((fs::path(home) / ".fonts").string());
    }
    folders.emplace_back("/usr/local/share/fonts");
    folders.emplace_back("/usr/share/fonts");
    return folders;
}

const std::string& FontLocator::Find(FontFace face)
{
    // The slot stays valid through the recursive call below, because the array never moves or
    // grows.
    auto& slot = Found()[static_cast<size_t>(face)];
    if (!slot)
    {
        for (const std::string& folder : SearchFolders())
            if (auto path = SearchBelow(folder, FileName(face)))
            {
                slot = *path;
                break;
            }
        if (!slot)
        {
            // A missing face falls back on the nearest one that exists: bold italic on bold, others on regular.
            if (face == FontFace::REGULAR)
                slot = std::string();
            else
                slot = Find(face == FontFace::BOLD_ITALIC ? FontFace::BOLD : FontFace::REGULAR);
        }
    }
    // The reference points into the table, so Reset ends its validity.
    return *slot;
}

void FontLocator::Reset()
{
    for (auto& slot : Found())
        slot.reset();
}
} // namespace platform
