#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace VXCore::SaveData
{
// JSON text as the save store reads and writes it. Numbers written with a point or an exponent become 32-bit
// floats (a value outside the float range keeps its double), other numbers integers; 32-bit or 64-bit is decided
// by range when the value is read. Writing uses each number's double value.
class SaveJson
{
  public:
    // Deeper nesting than this is refused, so hostile data cannot exhaust the stack.
    static constexpr std::size_t MAX_DEPTH = 64;

    // Returns the parsed value, or none with `error` naming the problem.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);

    // The float nearest to `value`; beyond the float range, the infinity of its sign.
    static float ToFloat(double value);

    // Compact JSON text. Text that is not UTF-8 is written with replacement characters.
    static std::string Dump(const nlohmann::json& value);
};
} // namespace VXCore::SaveData
