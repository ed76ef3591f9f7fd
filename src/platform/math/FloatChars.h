#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace platform
{
// Floating-point numbers to and from text as std::to_chars and std::from_chars give them, also with a standard
// library that has those only for integers (the browser build's).
class FloatChars
{
  public:
    // The shortest scientific form that reads back as the same value: 1.5f -> "1.5e+00".
    static std::string ShortestScientific(float value);
    static std::string ShortestScientific(double value);
    // The value rounded to `significantDigits` digits (1 or more) from its exact binary value: 1.9000001f, 3 ->
    // "1.90e+00".
    static std::string Scientific(double value, int significantDigits);

    // Reads a float from the start of [first, last) in the general format: no leading space or plus sign, no hex.
    static std::from_chars_result FromChars(const char* first, const char* last, float& value);

    // The same, built on the C library alone: what the calls above do where the standard library lacks them.
    static std::string PortableShortestScientific(float value);
    static std::string PortableShortestScientific(double value);
    static std::from_chars_result PortableFromChars(const char* first, const char* last, float& value);
};
} // namespace platform
