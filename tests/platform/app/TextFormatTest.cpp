/*
 * Checks how numbers become text by two routes, FormatNumber with a single format and Format with
 * placeholders, mostly through tables of values and expected text. The result depends on the
 * current culture, which is shared static state, so each test pins it with a CultureScope before
 * formatting. The composite test also listens to the log, where bad placeholders are reported
 * while they stay in the text.
 */
#include "platform/app/TextFormat.h"

#include "platform/app/Culture.h"
#include "platform/app/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using platform::Culture;
using platform::TextFormat;

namespace
{
// Pins the culture for one test and gives the previous one back.
class CultureScope
{
  public:
    explicit CultureScope(const std::string& name) : m_previous(Culture::CurrentName())
    {
        Culture::SetCurrent(name);
    }
    // Runs also when a failed ASSERT returns from the test early, so the pinned culture doesn't
    // leak into later tests.
    ~CultureScope()
    {
        Culture::SetCurrent(m_previous);
    }

  private:
    std::string m_previous;
};

// The value is a double even for whole entries such as 7, so this table goes through the
// floating-point overload.
struct NumberCase
{
    double value;
    const char* format;
    const char* expected;
};
} // namespace

TEST(TextFormat, WholeNumbersGroupInThreesInEnUs)
{
    CultureScope culture("en-US");
    // The smallest int64 has no positive counterpart in its type, so a formatter that simply
    // negates the value first would overflow on the last row.
    const std::vector<std::pair<std::int64_t, const char*>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"}};
    for (const auto& [value, expected] : cases)
    {
        SCOPED_TRACE(value);
        EXPECT_EQ(TextFormat::FormatNumber(value, "#,##0"), expected);
        EXPECT_EQ(TextFormat::Format("{0:n0}", value), expected);
    }
}

TEST(TextFormat, NumericFormatsRoundHalfToEvenOnTheShownDigits)
{
    CultureScope culture("en-US");
    // 2.5, 3.5, 0.125 and 0.375 are exact in binary and so are true ties: 12.5 hundredths goes to
    // the even 12, 37.5 to 38. -0.4 rounds to zero and loses its sign, and 0.0001 rounds to zero
    // and so takes the third section. The trailing comma in "#,##0," divides by a thousand, so
    // 1234567 becomes 1234.567 and then 1,235.
    const std::vector<NumberCase> cases = {{2.5, "#,##0", "2"},
                                           {3.5, "#,##0", "4"},
                                           {-2.5, "0", "-2"},
                                           {-0.4, "0", "0"},
                                           {1234.5678, "N2", "1,234.57"},
                                           {0.125, "F2", "0.12"},
                                           {0.375, "F2", "0.38"},
                                           {42.5, "n0", "42"},
                                           {999.5, "#,##0", "1,000"},
                                           {12.5, ".00", "12.50"},
                                           {0.5, "0%", "50%"},
                                           {1.0, "0.0#", "1.0"},
                                           {1.256, "0.0#", "1.26"},
                                           {7, "000", "007"},
                                           {0, "#", ""},
                                           {-5, "0;(0)", "(5)"},
                                           {0.0001, "0;-0;zero", "zero"},
                                           {1234567, "#,##0,", "1,235"},
                                           {5, "'#'0", "#5"},
                                           {1.5, "E2", "1.50E+000"}};
    for (const NumberCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
        EXPECT_EQ(TextFormat::FormatNumber(c.value, c.format), c.expected);
    }
}

TEST(TextFormat, GeneralSinglePrecisionShowsSevenSignificantDigits)
{
    CultureScope culture("en-US");
    float tenths = 1.0f;
    for (int level = 0; level < 9; ++level)
        tenths += 0.1f; // 1.9000002 in single precision
    // Exponent form takes over when seven digits can't reach the decimal point, or for very small
    // values: 1234567 stays plain but 12345678 becomes 1.234568E+07, and 0.0001 stays plain but
    // 1e-5 becomes 1E-05. Negative zero shows no sign.
    const std::vector<std::pair<float, const char*>> cases = {{3.5f, "3.5"},
                                                              {2.0f, "2"},
                                                              {0.1f, "0.1"},
                                                              {tenths, "1.9"},
                                                              {1.0f / 3.0f, "0.3333333"},
                                                              {2.0f / 3.0f, "0.6666667"},
                                                              {0.1f + 0.2f, "0.3"},
                                                              {-60.0f, "-60"},
                                                              {1234567.0f, "1234567"},
                                                              {12345678.0f, "1.234568E+07"},
                                                              {1e7f, "1E+07"},
                                                              {16777216.0f, "1.677722E+07"},
                                                              {0.0001f, "0.0001"},
                                                              {1e-5f, "1E-05"},
                                                              {-0.0f, "0"},
                                                              {2.5f, "2.5"}};
    // No format, "G" and a bare {0} all ask for the general form, so the three must agree on each
    // value.
    for (const auto& [value, expected] : cases)
    {
        SCOPED_TRACE(expected);
        EXPECT_EQ(TextFormat::FormatNumber(value), expected);
        EXPECT_EQ(TextFormat::FormatNumber(value, "G"), expected);
        EXPECT_EQ(TextFormat::Format("{0}", value), expected);
    }
    EXPECT_EQ(TextFormat::Format("{0}s", tenths), "1.9s");
    EXPECT_EQ(TextFormat::Format("{0}s", 1.0f / 3.0f), "0.3333333s");
    // The shortest round-trip form is still there for singles, and is the general form of doubles.
    EXPECT_EQ(TextFormat::FormatNumber(1.9000001f), "1.9");
    EXPECT_EQ(TextFormat::FormatNumber(1.9000001f, "R"), "1.9000001");
    EXPECT_EQ(TextFormat::FormatNumber(tenths, "G3"), "1.9");
    // This sum is done in double and needs 17 digits to read back as the same value, while the
    // single-precision sum in the table shows 0.3.
    EXPECT_EQ(TextFormat::FormatNumber(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(TextFormat::FormatNumber(0.1), "0.1");
    EXPECT_EQ(TextFormat::FormatNumber(1e15), "1E+15");
    EXPECT_EQ(TextFormat::FormatNumber(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(TextFormat::FormatNumber(std::numeric_limits<float>::infinity()), "\u221E");
}

TEST(TextFormat, CompositeFormatsFillPlaceholdersAndKeepBadOnesVisible)
{
    CultureScope culture("en-US");
    EXPECT_EQ(TextFormat::Format("${0}", "1,234,567"), "$1,234,567");
    EXPECT_EQ(TextFormat::Format("Level {0}", 1), "Level 1");
    EXPECT_EQ(TextFormat::Format("{0}s", 3.5f), "3.5s");
    // Arguments may be used out of order, and doubled braces stand for literal ones.
    EXPECT_EQ(TextFormat::Format("{1}/{0} {{x}}", 2, "a"), "a/2 {x}");
    // The number after the comma is a minimum width: positive aligns right and negative left, so 7
    // gets three spaces before or after it.
    EXPECT_EQ(TextFormat::Format("[{0,4}|{0,-4}]", 7), "[   7|7   ]");
    EXPECT_EQ(TextFormat::Format("no placeholders"), "no placeholders");

    // The test keeps its own shared pointer, so the captured lines can still be read after the
    // sink is removed.
    auto sink = std::make_shared<platform::CaptureLogSink>();
    platform::Log::AddSink(sink);
    EXPECT_EQ(TextFormat::Format("{1} coins", 5), "{1} coins");
    EXPECT_EQ(TextFormat::Format("{x} and {0", 5), "{x} and {0");
    platform::Log::RemoveSink(sink);
    // One error comes from "{1} coins" and two from the next text, where {x} is no number and {0
    // is never closed. ASSERT ends the test if the count is wrong, before the index below is used.
    ASSERT_EQ(sink->Lines(platform::LogLevel::Error).size(), 3u);
    // The first 1 is a zero-based index and the second a count: only argument 0 was given.
    EXPECT_EQ(sink->Lines()[0], "Text format \"{1} coins\": \"{1}\" asks for argument 1 of 1");
}

TEST(TextFormat, FollowsTheCurrentCultureAndDefaultsToEnUs)
{
    {
        CultureScope culture("");
        EXPECT_EQ(TextFormat::FormatNumber(std::int64_t{1234567}, "#,##0"), "1,234,567");
        EXPECT_EQ(TextFormat::FormatNumber(3.5f), "3.5");
    }
    {
        CultureScope culture("de-DE");
        // The comma in the format marks grouping and is not literal text, so the same format
        // yields points under German rules.
        EXPECT_EQ(TextFormat::FormatNumber(std::int64_t{1234567}, "#,##0"), "1.234.567");
        EXPECT_EQ(TextFormat::Format("{0}s", 3.5f), "3,5s");
    }
}
