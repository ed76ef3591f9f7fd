#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform
{
// Deeper nesting than this is refused before any walk of the document could exhaust the stack. The shipped data
// nests about a dozen levels.
constexpr std::size_t MAX_JSON_DEPTH = 128;

// Checks that `text` is one JSON document nested at most `maxDepth` levels; otherwise fills `error` ("invalid JSON
// at byte 12: ..." or "nests deeper than 128 levels") and returns false.
bool CheckJsonText(std::string_view text, std::size_t maxDepth, std::string& error);

// Parses outside input: syntax and depth are checked first, so nothing throws and nothing recurses unbounded.
template <class BasicJson>
bool ParseJsonText(std::string_view text, BasicJson& out, std::string& error, std::size_t maxDepth = MAX_JSON_DEPTH)
{
    if (!CheckJsonText(text, maxDepth, error))
        return false;
    out = BasicJson::parse(text, nullptr, false);
    if (out.is_discarded())
    {
        error = "invalid JSON";
        return false;
    }
    return true;
}
} // namespace platform
