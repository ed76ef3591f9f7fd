#include "FloatChars.h"

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace platform
{
namespace
{
// The fewest significant digits that read back as the same value; among those, the nearest to it.
template <class F> std::string ShortestByRetrying(F value)
{
    char buffer[64];
    for (int precision = 0; precision < std::numeric_limits<F>::max_digits10; ++precision)
    {
        std::snprintf(buffer, sizeof(buffer), "%.*e", precision, static_cast<double>(value));
        const F back = sizeof(F) == sizeof(float) ? static_cast<F>(std::strtof(buffer, nullptr))
                                                  : static_cast<F>(std::strtod(buffer, nullptr));
        if (back == value)
            return buffer;
    }
    std::snprintf(buffer, sizeof(buffer), "%.*e", std::numeric_limits<F>::max_digits10 - 1, static_cast<double>(value));
    return buffer;
}

template <class F> std::string Shortest(F value)
{
#if defined(__cpp_lib_to_chars)
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
#else
    return ShortestByRetrying(value);
#endif
}
} // namespace

std::string FloatChars::ShortestScientific(float value)
{
    return Shortest(value);
}

std::string FloatChars::ShortestScientific(double value)
{
    return Shortest(value);
}

std::string FloatChars::Scientific(double value, int significantDigits)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*e", std::clamp(significantDigits, 1, 40) - 1, value);
    return buffer;
}

std::from_chars_result FloatChars::FromChars(const char* first, const char* last, float& value)
{
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return PortableFromChars(first, last, value);
#endif
}

std::string FloatChars::PortableShortestScientific(float value)
{
    return ShortestByRetrying(value);
}

std::string FloatChars::PortableShortestScientific(double value)
{
    return ShortestByRetrying(value);
}

std::from_chars_result FloatChars::PortableFromChars(const char* first, const char* last, float& value)
{
    // strtof reads more forms than from_chars does (leading space, a plus sign, hex); refuse those first.
    const std::string_view text(first, static_cast<size_t>(last - first));
    const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= sign)
        return {first, std::errc::invalid_argument};
    const char lead = text[sign];
    const bool digitOrPoint = (lead >= '0' && lead <= '9') || lead == '.';
    const bool word = lead == 'i' || lead == 'I' || lead == 'n' || lead == 'N';
    if (!digitOrPoint && !word)
        return {first, std::errc::invalid_argument};
    // "0x..." is a zero followed by other text in the general format.
    if (lead == '0' && text.size() > sign + 1 && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
    {
        value = sign ? -0.0f : 0.0f;
        return {first + sign + 1, std::errc()};
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(copy.c_str(), &end);
    if (end == copy.c_str())
        return {first, std::errc::invalid_argument};
    const char* stop = first + (end - copy.c_str());
    // Too large, or too small to be anything but zero; a subnormal result is a value like any other.
    if (errno == ERANGE && (parsed == 0.0f || parsed > 1.0f || parsed < -1.0f))
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}
} // namespace platform
