#include "platform/app/RootCollation.h"

#include "platform/app/CultureServices.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::RootCollation;

namespace
{
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// Every pair of `texts` compares the same way under RootCollation as under ICU's root collation.
void ExpectSameOrderAsIcu(const std::vector<std::string>& texts)
{
    const auto icu = platform::CultureServices::OpenCollator("");
    ASSERT_TRUE(icu);
    for (const std::string& a : texts)
        for (const std::string& b : texts)
            ASSERT_EQ(Sign(RootCollation::Compare(a, b)), Sign(icu->Compare(a, b)))
                << '"' << a << "\" vs \"" << b << '"';
}
} // namespace

TEST(RootCollation, OrdersAsIcusRootOrder)
{
    const std::vector<std::vector<std::string>> cases = {
        // Case only after the letters, lowercase first; length after the common part.
        {"ab", "Ab", "aB", "AB", "abc", "b", "Zoe", "zoe", "abigail"},
        // Spaces, then punctuation and symbols, then digits, then letters.
        {"a b", "a-b", "a_b", "a.b", "a$b", "a1b", "ab", "a!", "a?", "a@", "a+", "a~", "ab1", "ab!", "9", "0a"},
        // Accents count only where the letters agree; precomposed and combining forms are equals.
        {"cote", "côte", "coté", "côté", "coter", "e\xCC\x81", "\xC3\xA9", "eb",
         "\xC3\xA9"
         "a",
         "e\xC3\xA1", "\xC5\x8D", "\xC3\xB6", "\xC3\xB5", "\xC3\xB8", "o", "O", "\xC3\x96"},
        // Letters beyond ASCII: expansions, strokes, own letters.
        {"ae", "\xC3\xA6", "af", "ss", "\xC3\x9F", "st", "l", "\xC5\x82", "m", "n", "\xC5\x8B", "o", "z", "\xC3\xBE"},
        // Greek and Cyrillic after Latin, with their case.
        {"z", "\xCE\xB1", "\xCE\x91", "\xCE\xB2", "\xD0\xB0", "\xD0\x90", "\xD0\xB1", "\xD1\x91", "\xD0\x81"},
        // Hangul, then kana (small, plain, katakana; voiced and half-voiced after), then Han.
        {"\xEA\xB0\x80", "\xEA\xB0\x81", "\xEB\x82\x98", "\xE3\x81\x81", "\xE3\x81\x82", "\xE3\x82\xA2", "\xE3\x81\x8B",
         "\xE3\x81\x8C", "\xE3\x81\x8D", "\xE3\x81\xAF", "\xE3\x81\xB0", "\xE3\x81\xB1", "\xE3\x81\x8B\xE3\x81\x8D",
         "\xE3\x81\x8C\xE3\x81\x8B", "\xE4\xB8\x80", "\xE7\x8E\x8B", "\xE9\x99\x88"},
        // Full-width letters just after their ASCII forms; control characters are ignored.
        {"a", "\xEF\xBD\x81", "A", "\xEF\xBC\xA1", "b", "a\tb", "ab"},
        // Broken UTF-8 sorts consistently and never crashes.
        {"\xFF", "a\xC3", "\xE3\x81", "a", ""},
    };
    for (const auto& texts : cases)
    {
        SCOPED_TRACE(texts.front());
        ExpectSameOrderAsIcu(texts);
    }
}
