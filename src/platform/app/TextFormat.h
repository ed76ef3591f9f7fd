#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace platform
{
// One value handed to a composite format. Floats and doubles stay apart: their shortest forms differ.
class FormatArg
{
  public:
    FormatArg(int value) : m_value(static_cast<std::int64_t>(value))
    {
    }
    FormatArg(long value) : m_value(static_cast<std::int64_t>(value))
    {
    }
    FormatArg(long long value) : m_value(static_cast<std::int64_t>(value))
    {
    }
    FormatArg(unsigned value) : m_value(static_cast<std::int64_t>(value))
    {
    }
    FormatArg(float value) : m_value(value)
    {
    }
    FormatArg(double value) : m_value(value)
    {
    }
    FormatArg(const char* value) : m_value(std::string(value ? value : ""))
    {
    }
    FormatArg(std::string value) : m_value(std::move(value))
    {
    }
    FormatArg(std::string_view value) : m_value(std::string(value))
    {
    }

    // The value in `format` (a numeric format for numbers; ignored for text).
    std::string ToString(std::string_view format) const;

  private:
    std::variant<std::int64_t, float, double, std::string> m_value;
};

// Text shown to the player, in the current culture (platform::Culture; unset or invariant formats as en-US).
// Composite formats: "{index[,alignment][:format]}" placeholders, "{{" and "}}" for literal braces.
// Numeric formats: standard ones ("N0", "n2", "F1", "D3", "E", "G", "G4") and custom patterns ("#,##0", "0.00",
// "#,##0;(#,##0)", "0%"). Whole-number and fixed-decimal rounding goes half to even on the shown digits.
// A general single-precision value shows 7 significant digits: 1.9000001f -> "1.9", 1/3f -> "0.3333333"; a general
// double, and "R", the shortest round-trip form: 3.5 -> "3.5", 2 -> "2", 1e-05 -> "1E-05".
class TextFormat
{
  public:
    // A malformed format or a placeholder without an argument is logged as an error that quotes the format; the
    // bad placeholder is kept as written and the rest is still built.
    static std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
    template <class... A> static std::string Format(std::string_view format, const A&... args)
    {
        return Format(format, {FormatArg(args)...});
    }

    // A number in a numeric format; an empty format is the general one. An unknown standard format is logged and
    // the general form returned.
    static std::string FormatNumber(std::int64_t value, std::string_view format = {});
    static std::string FormatNumber(float value, std::string_view format = {});
    static std::string FormatNumber(double value, std::string_view format = {});

    // The current culture's symbols, UTF-8.
    struct NumberSymbols
    {
        std::string group = ",";
        std::string decimal = ".";
        std::string minus = "-";
        std::string percent = "%";
        std::string nan = "NaN";
        std::string infinity = "\u221E";
    };
    static const NumberSymbols& CurrentSymbols();
};
} // namespace platform
