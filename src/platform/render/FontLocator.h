#pragma once

#include <string>
#include <vector>

namespace platform
{
// The faces of DejaVu Sans the UI draws with.
enum class FontFace
{
    REGULAR,
    BOLD,
    ITALIC,
    BOLD_ITALIC
};

// Finds the font files of DejaVu Sans: first in PINFLOW_FONT_DIR, then the assets' "fonts" folder, then the
// system's font folders (searched recursively, so distributions that file the font elsewhere still work).
class FontLocator
{
  public:
    // The file of a face; an empty string when none is found. A missing bold or italic face falls back to
    // the regular one. Results are remembered.
    static const std::string& Find(FontFace face);
    // The folders searched, in order.
    static std::vector<std::string> SearchFolders();
    // Forgets what was found (after PINFLOW_FONT_DIR or the assets folder changed).
    static void Reset();

    static const char* FileName(FontFace face);
};
} // namespace platform
