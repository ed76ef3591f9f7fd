#pragma once

#include <string_view>

namespace platform
{
// A compact stand-in for the Unicode root collation (ICU's "" locale at tertiary strength), for builds without ICU.
// It follows the root order where players' names live: spaces, then punctuation and symbols, then digits, then
// Latin letters with their accents (Latin-1 and Latin Extended-A, precomposed or combining) and case, Greek and
// Cyrillic with their case, Hangul, Hiragana and Katakana with their voicing and small forms, and the common Han
// ideographs by code point. Other scripts keep code point order after Latin. Accents count only between texts
// with the same letters, case only between texts with the same letters and accents, as in ICU.
class RootCollation
{
  public:
    // Negative when UTF-8 text `a` sorts first, 0 when the two sort as equals, positive when `a` sorts after.
    static int Compare(std::string_view a, std::string_view b);
};
} // namespace platform
