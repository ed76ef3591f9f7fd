#pragma once

#include <cstdint>
#include <string_view>

namespace VXGameplay
{
// 64-bit integer and boolean entries on top of the platform's preference store (which holds ints, floats and
// strings). Longs travel as decimal text; booleans as the integers 1 and 0.
class LocalPrefsExtension
{
  public:
    // An empty or missing entry gives `defaultValue`; text that is not a decimal 64-bit number gives 0.
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static void SetLong(std::string_view key, std::int64_t value);
    static void SetBool(std::string_view key, bool value);
    // True only when the stored integer is 1.
    static bool GetBool(std::string_view key, bool defaultValue);
};
} // namespace VXGameplay
