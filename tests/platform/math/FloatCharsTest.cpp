/*
 * Holds the hand-written float conversions to the standard library's behaviour. Random bit
 * patterns and chosen edge values go through both writers and must give the same text, and a list
 * of good and malformed strings goes through both readers and must give the same error, stopping
 * point and value. Output with a set number of digits has no such partner here, so it is compared
 * with written-out strings that pin its rounding.
 */
#include "platform/math/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using platform::FloatChars;

namespace
{
template <class F> std::string StandardShortest(F value)
{
    // The longest shortest form of a double, such as -2.2250738585072014e-308, takes 24
    // characters, so the buffer cannot run out and the error code needs no check.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}
} // namespace

// The browser build's forms are held to the standard library's answers here, where both exist.
TEST(FloatChars, PortableShortestFormsMatchTheStandardLibrary)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i)
    {
        // Drawing bit patterns rather than values spreads the samples over all exponents,
        // subnormals included. NaNs and infinities turn up too and are skipped below.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        const double d = std::bit_cast<double>(random());
        if (std::isfinite(f))
        {
            ASSERT_EQ(FloatChars::PortableShortestScientific(f), StandardShortest(f))
                << std::bit_cast<std::uint32_t>(f);
        }
        if (std::isfinite(d))
        {
            ASSERT_EQ(FloatChars::PortableShortestScientific(d), StandardShortest(d))
                << std::bit_cast<std::uint64_t>(d);
        }
    }
    for (float f : {0.0f, -0.0f, 1.0f, 0.1f, 3.5f, 1e-05f, 16777216.0f, std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min()})
        EXPECT_EQ(FloatChars::PortableShortestScientific(f), StandardShortest(f)) << f;
}

TEST(FloatChars, PortableReadingMatchesTheStandardLibrary)
{
    for (const char* text :
         {"1.5",  "-0",    "0.1",   "1e10", "3.4028235e38", "1e39", "-1e39", "1e-50", "1e-40", ".5",  "5.",   "inf",
          "-nan", "12abc", "0x1p3", "+1",   " 1",           "",     "-",     "e5",    "1e",    "1e+", "nanx", "1.5e-3"})
    {
        SCOPED_TRACE(text);
        const std::string s(text);
        // Both start from the same value, which is compared only when the parse succeeds.
        float mine = 42.0f, standard = 42.0f;
        const auto a = FloatChars::PortableFromChars(s.data(), s.data() + s.size(), mine);
        const auto b = std::from_chars(s.data(), s.data() + s.size(), standard);
        EXPECT_EQ(a.ec, b.ec);
        EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data());
        if (b.ec == std::errc())
        {
            // Comparing bits tells -0 from 0 and lets a NaN equal itself, which == would not.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(mine), std::bit_cast<std::uint32_t>(standard));
        }
    }
}

TEST(FloatChars, ScientificRoundsTheExactValueToTheDigitsAsked)
{
    EXPECT_EQ(platform::FloatChars::Scientific(1.9000001f, 7), "1.900000e+00");
    EXPECT_EQ(platform::FloatChars::Scientific(1.0f / 3.0f, 7), "3.333333e-01");
    EXPECT_EQ(platform::FloatChars::Scientific(2.5, 1), "2e+00") << "an exact tie goes to the even digit";
    // -0.125 is exact in binary, so this is a true tie between 1.2 and 1.3, and the even digit 2
    // wins.
    EXPECT_EQ(platform::FloatChars::Scientific(-0.125, 2), "-1.2e-01");
    EXPECT_EQ(platform::FloatChars::Scientific(0.000125, 2), "1.3e-04") << "just above the tie in binary";
    EXPECT_EQ(platform::FloatChars::Scientific(42.0, 0), "4e+01") << "at least one digit";
}
