/*
 * Stores 64-bit integers as decimal text and booleans as integers in the shared preference store.
 * Reading a long is the careful half: the text is trimmed, then has to parse completely to count.
 */
#include "LocalPrefsExtension.h"

#include "platform/prefs/PreferenceStore.h"

#include <charconv>
#include <string>

namespace VXGameplay
{
using platform::PreferenceStore;

namespace
{
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
} // namespace

std::int64_t LocalPrefsExtension::GetLong(std::string_view key, std::int64_t defaultValue)
{
    const std::string text = PreferenceStore::Instance().GetString(key, {});
    if (text.empty())
        return defaultValue;
    // Surrounding white space and a leading plus sign are accepted, as the store's readers always have.
    std::string_view digits = text;
    while (!digits.empty() && IsSpace(digits.front()))
        digits.remove_prefix(1);
    while (!digits.empty() && IsSpace(digits.back()))
        digits.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so "+5" is cut to "5" here. "+-5" keeps its
    // plus and so fails to parse, instead of being read as -5.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
        digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Text of nothing but white space, trailing characters as in "12abc", and numbers beyond 64
    // bits all end here with 0, not with the default.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return value;
}

void LocalPrefsExtension::SetLong(std::string_view key, std::int64_t value)
{
    PreferenceStore::Instance().SetString(key, std::to_string(value));
}

void LocalPrefsExtension::SetBool(std::string_view key, bool value)
{
    PreferenceStore::Instance().SetInt(key, value ? 1 : 0);
}

bool LocalPrefsExtension::GetBool(std::string_view key, bool defaultValue)
{
    return PreferenceStore::Instance().GetInt(key, defaultValue ? 1 : 0) == 1;
}
} // namespace VXGameplay
