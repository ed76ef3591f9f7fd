/*
 * Turns UI markup into styled runs in two passes. The first scans for well-formed tags and pairs
 * openings with closings on a stack; the second walks the pairs, keeps a stack of styles, and
 * copies the text between them into runs. Tag values are checked while scanning, so the second
 * pass can use them without failing. Stripping markup goes through the same parse, so what is
 * removed is exactly what would have been applied.
 */
#include "RichText.h"

#include "platform/data/HexDigit.h"

#include <cstdlib>
#include <utility>

namespace platform
{
namespace
{
enum class TagKind
{
    Bold,
    Italic,
    Size,
    Color
};

// One tag found in the text. `matched` starts false and is set by FindTags for both halves of a
// pair; Parse leaves unmatched tags in the text.
struct Tag
{
    size_t begin = 0; // index of '<'
    size_t end = 0;   // one past '>'
    TagKind kind = TagKind::Bold;
    bool opening = true;
    std::string value;
    bool matched = false;
};

std::string Unquote(std::string v)
{
    // The size check keeps a lone quote from serving as both ends. "'red'" gives red, while a
    // value with differing quotes comes back unchanged.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseSize(const std::string& value)
{
    if (value.empty())
        return std::nullopt;
    char* end = nullptr;
    const float size = std::strtof(value.c_str(), &end);
    // The whole value must be consumed, so "12px" fails although strtof reads 12 from it. The
    // negated comparison also turns away NaN, which `size <= 0` would let through.
    if (end != value.c_str() + value.size() || !(size > 0.0f))
        return std::nullopt;
    return size;
}

std::optional<Tag> ReadTag(const std::string& text, size_t at)
{
    // The body runs to the next '>', whatever lies between. In "a < b <b>" the first '<' yields
    // the body " b <b", which matches no name, and the caller goes on to the second '<'.
    const size_t close = text.find('>', at + 1);
    if (close == std::string::npos)
        return std::nullopt;
    const std::string body = text.substr(at + 1, close - at - 1);
    Tag tag;
    tag.begin = at;
    tag.end = close + 1;
    static const std::pair<const char*, TagKind> NAMES[] = {
        {"b", TagKind::Bold}, {"i", TagKind::Italic}, {"size", TagKind::Size}, {"color", TagKind::Color}};
    if (!body.empty() && body[0] == '/')
    {
        for (auto& [name, kind] : NAMES)
            if (body.substr(1) == name)
            {
                tag.kind = kind;
                tag.opening = false;
                return tag;
            }
        return std::nullopt;
    }
    const size_t equals = body.find('=');
    // Without '=' the position is npos, and substr then takes the whole body as the name. Names
    // must match exactly, so case and stray spaces matter.
    const std::string name = body.substr(0, equals);
    for (auto& [n, kind] : NAMES)
    {
        if (name != n)
            continue;
        const bool takesValue = kind == TagKind::Size || kind == TagKind::Color;
        // A value must be present exactly when the tag needs one: both "<b=1>" and "<size>" are
        // rejected here.
        if (takesValue != (equals != std::string::npos))
            return std::nullopt;
        tag.kind = kind;
        if (takesValue)
        {
            tag.value = Unquote(body.substr(equals + 1));
            // Bad values are rejected now so that the tag stays visible as text, and so that Parse
            // may dereference ParseSize's result.
            if (kind == TagKind::Size && !ParseSize(tag.value))
                return std::nullopt;
            if (kind == TagKind::Color && !RichText::ParseColor(tag.value))
                return std::nullopt;
        }
        return tag;
    }
    return std::nullopt;
}

// Every well-formed tag, with the ones that pair up marked.
std::vector<Tag> FindTags(const std::string& text)
{
    std::vector<Tag> tags;
    for (size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i + 1))
    {
        if (auto tag = ReadTag(text, i))
        {
            tags.push_back(*tag);
            // The loop's step searches from i + 1, so this resumes right after the '>'. A rejected
            // '<' advances by one character instead, because a real tag may begin before the same
            // '>'.
            i = tag->end - 1;
        }
    }
    // Indices of openings still waiting for a partner. A closing tag pairs just with the innermost
    // one, so matched pairs are properly nested and Parse can treat its styles as a stack.
    std::vector<size_t> open;
    for (size_t i = 0; i < tags.size(); ++i)
    {
        if (tags[i].opening)
            open.push_back(i);
        else if (!open.empty() && tags[open.back()].kind == tags[i].kind)
        {
            tags[open.back()].matched = true;
            tags[i].matched = true;
            open.pop_back();
        }
    }
    return tags;
}

} // namespace

std::optional<Color> RichText::ParseColor(const std::string& value)
{
    if (!value.empty() && value[0] == '#')
    {
        if (value.size() != 7 && value.size() != 9)
            return std::nullopt;
        // Alpha stays 1 when six digits are given. "#FF8000" becomes 1, 128/255 (about 0.502), 0
        // and 1.
        float channels[4] = {1, 1, 1, 1};
        // `i` steps over digit pairs, whose characters sit at i + 1 and i + 2 past the '#'. The
        // allowed lengths of 7 and 9 keep both reads in bounds and fill three or four channels.
        for (size_t i = 0; i + 1 < value.size(); i += 2)
        {
            const int hi = HexDigit(value[i + 1]), lo = HexDigit(value[i + 2]);
            if (hi < 0 || lo < 0)
                return std::nullopt;
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    static const std::pair<const char*, Color> NAMES[] = {{"aqua", {0, 1, 1, 1}},
                                                          {"black", {0, 0, 0, 1}},
                                                          {"blue", {0, 0, 1, 1}},
                                                          {"brown", {0.647f, 0.165f, 0.165f, 1}},
                                                          {"cyan", {0, 1, 1, 1}},
                                                          {"darkblue", {0, 0, 0.627f, 1}},
                                                          {"fuchsia", {1, 0, 1, 1}},
                                                          {"green", {0, 0.502f, 0, 1}},
                                                          {"grey", {0.502f, 0.502f, 0.502f, 1}},
                                                          {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
                                                          {"lime", {0, 1, 0, 1}},
                                                          {"magenta", {1, 0, 1, 1}},
                                                          {"maroon", {0.502f, 0, 0, 1}},
                                                          {"navy", {0, 0, 0.502f, 1}},
                                                          {"olive", {0.502f, 0.502f, 0, 1}},
                                                          {"orange", {1, 0.647f, 0, 1}},
                                                          {"purple", {0.502f, 0, 0.502f, 1}},
                                                          {"red", {1, 0, 0, 1}},
                                                          {"silver", {0.753f, 0.753f, 0.753f, 1}},
                                                          {"teal", {0, 0.502f, 0.502f, 1}},
                                                          {"white", {1, 1, 1, 1}},
                                                          {"yellow", {1, 0.922f, 0.016f, 1}}};
    for (auto& [name, color] : NAMES)
        if (value == name)
            return color;
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(const std::string& text, const TextStyle& base, bool richText)
{
    std::vector<TextRun> runs;
    if (!richText)
    {
        if (!text.empty())
            runs.push_back({text, base});
        return runs;
    }
    // The bottom entry is the base style. It is not popped, since a matched closing tag comes
    // after the opening that pushed its own entry.
    std::vector<TextStyle> styles{base};
    auto append = [&](size_t from, size_t to) {
        if (from >= to)
            return;
        // Text continuing in an equal style joins the previous run, so "a<b></b>c" gives the
        // single run "ac".
        if (runs.empty() || !(runs.back().style == styles.back()))
            runs.push_back({std::string(), styles.back()});
        runs.back().text.append(text, from, to - from);
    };
    size_t cursor = 0;
    for (const Tag& tag : FindTags(text))
    {
        // The cursor is not moved here, so the next append copies the unmatched tag along with the
        // text around it.
        if (!tag.matched)
            continue;
        // Text before a tag is flushed in the style that held up to it, so this must precede the
        // push or pop. For "a<b>c</b>" it appends "a" in the base style, then "c" in bold.
        append(cursor, tag.begin);
        cursor = tag.end;
        if (!tag.opening)
        {
            styles.pop_back();
            continue;
        }
        // Copying the enclosing style lets nested tags add up: italic inside bold is both, and an
        // inner size replaces the outer one until its closing tag.
        TextStyle style = styles.back();
        switch (tag.kind)
        {
        case TagKind::Bold:
            style.bold = true;
            break;
        case TagKind::Italic:
            style.italic = true;
            break;
        case TagKind::Size:
            style.size = *ParseSize(tag.value);
            break;
        case TagKind::Color:
            style.color = ParseColor(tag.value);
            break;
        }
        styles.push_back(style);
    }
    append(cursor, text.size());
    return runs;
}

std::string RichText::StripTags(const std::string& text)
{
    std::string out;
    for (const TextRun& run : Parse(text, TextStyle{}, true))
        out += run.text;
    return out;
}
} // namespace platform
