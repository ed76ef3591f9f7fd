#pragma once

#include "platform/math/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace platform
{
// How a run of text is drawn. `size` is in canvas units.
struct TextStyle
{
    bool bold = false;
    bool italic = false;
    float size = 14.0f;
    std::optional<Color> color; // none: the label's own colour
    bool operator==(const TextStyle&) const = default;
};

struct TextRun
{
    std::string text; // UTF-8
    TextStyle style;
};

// Markup in UI text: <b>, <i>, <size=N> and <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>, each closed by
// its own </b>, </i>, </size>, </color>. A tag without its partner, and anything else in angle brackets, is
// shown as it stands, so half-typed markup never changes the look of the text.
class RichText
{
  public:
    // The text as styled runs; with `richText` off the whole text is one run in the base style.
    static std::vector<TextRun> Parse(const std::string& text, const TextStyle& base, bool richText);
    // The text without the markup Parse would apply.
    static std::string StripTags(const std::string& text);
    // "#RRGGBB", "#RRGGBBAA" or a colour name such as "red" or "orange".
    static std::optional<Color> ParseColor(const std::string& value);
};
} // namespace platform
