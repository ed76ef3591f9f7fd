#include "RootCollation.h"

#include <cstdint>
#include <vector>

namespace platform
{
namespace
{
// One collation element: the letter (primary; 0 for marks, which only add accents), its accent (secondary) and its
// case or form (tertiary).
struct Element
{
    std::uint32_t primary = 0;
    std::uint16_t secondary = 0;
    std::uint8_t tertiary = 0;
};

// Primary groups, in root order.
enum Group : std::uint32_t
{
    ASCII_SYMBOL = 1u << 24,
    OTHER_SYMBOL = 2u << 24,
    DIGIT = 3u << 24,
    LATIN = 4u << 24,
    OTHER_SCRIPT = 5u << 24,
    HANGUL = 6u << 24,
    KANA = 7u << 24,
    HAN = 8u << 24,
    HAN_EXTENDED = 9u << 24,
    // The replacement character sorts after everything, as in the root order.
    LAST = 0xFFu << 24,
};

constexpr char32_t REPLACEMENT = 0xFFFD;

constexpr std::uint16_t COMMON = 1;
constexpr std::uint8_t LOWER = 0, WIDE_LOWER = 1, UPPER = 2, WIDE_UPPER = 3;

// White space, then ASCII punctuation and symbols, in root order.
constexpr std::string_view ASCII_SYMBOLS = "\t\n\v\f\r _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";

// Accents, in root order of their secondary weight; the weight is 1 + their place here.
enum Accent : std::uint16_t
{
    ACUTE = 2,
    GRAVE,
    BREVE,
    CIRCUMFLEX,
    CARON,
    RING,
    DIAERESIS,
    DOUBLE_ACUTE,
    TILDE,
    DOT_ABOVE,
    STROKE,
    CEDILLA,
    OGONEK,
    MACRON,
    OTHER_LETTER_FORM,
    KANA_VOICED,
    KANA_HALF_VOICED,
    OTHER_MARK,
};

// Precomposed Latin letters from U+00C0 to U+017F: the base letter and its accent (a hex digit, 1 = acute, in the
// order of Accent), or ".." for letters that have no plain decomposition.
constexpr std::string_view LATIN_DECOMPOSITIONS = "A2A1A4A9A7A6..CcE2E1E4E7I2I1I4I7"  // U+00C0
                                                  "..N9O2O1O4O9O7....U2U1U4U7Y1...."  // U+00D0
                                                  "a2a1a4a9a7a6..cce2e1e4e7i2i1i4i7"  // U+00E0
                                                  "..n9o2o1o4o9o7....u2u1u4u7y1..y7"  // U+00F0
                                                  "AeaeA3a3AdadC1c1C4c4CacaC5c5D5d5"  // U+0100
                                                  "....EeeeE3e3EaeaEdedE5e5G4g4G3g3"  // U+0110
                                                  "GagaGcgcH4h4....I9i9IeieI3i3Idid"  // U+0120
                                                  "Ia......J4j4Kckc..L1l1LclcL5l5.."  // U+0130
                                                  "......N1n1NcncN5n5......OeoeO3o3"  // U+0140
                                                  "O8o8....R1r1RcrcR5r5S1s1S4s4Scsc"  // U+0150
                                                  "S5s5TctcT5t5....U9u9UeueU3u3U6u6"  // U+0160
                                                  "U8u8UdudW4w4Y4y4Y7Z1z1ZazaZ5z5.."; // U+0170

// Combining marks and the accent each adds.
struct CombiningMark
{
    char32_t codePoint;
    Accent accent;
};
constexpr CombiningMark COMBINING_MARKS[] = {
    {0x301, ACUTE},   {0x300, GRAVE},     {0x306, BREVE},        {0x302, CIRCUMFLEX},   {0x30C, CARON},
    {0x30A, RING},    {0x308, DIAERESIS}, {0x30B, DOUBLE_ACUTE}, {0x303, TILDE},        {0x307, DOT_ABOVE},
    {0x327, CEDILLA}, {0x328, OGONEK},    {0x304, MACRON},       {0x3099, KANA_VOICED}, {0x309A, KANA_HALF_VOICED},
};

// Hiragana from U+3041 in code point order: the plain kana's place in the syllabary (a = 0 ... n = 47) and its form:
// small (s), voiced (v), half-voiced (h) or plain (-). Katakana from U+30A1 follow the same order.
struct Kana
{
    std::uint8_t base;
    char form;
};
constexpr Kana KANA_FORMS[] = {
    {0, 's'},  {0, '-'},  {1, 's'},  {1, '-'},  {2, 's'},  {2, '-'},  {3, 's'},  {3, '-'},  {4, 's'},  {4, '-'},
    {5, '-'},  {5, 'v'},  {6, '-'},  {6, 'v'},  {7, '-'},  {7, 'v'},  {8, '-'},  {8, 'v'},  {9, '-'},  {9, 'v'},
    {10, '-'}, {10, 'v'}, {11, '-'}, {11, 'v'}, {12, '-'}, {12, 'v'}, {13, '-'}, {13, 'v'}, {14, '-'}, {14, 'v'},
    {15, '-'}, {15, 'v'}, {16, '-'}, {16, 'v'}, {17, 's'}, {17, '-'}, {17, 'v'}, {18, '-'}, {18, 'v'}, {19, '-'},
    {19, 'v'}, {20, '-'}, {21, '-'}, {22, '-'}, {23, '-'}, {24, '-'}, {25, '-'}, {25, 'v'}, {25, 'h'}, {26, '-'},
    {26, 'v'}, {26, 'h'}, {27, '-'}, {27, 'v'}, {27, 'h'}, {28, '-'}, {28, 'v'}, {28, 'h'}, {29, '-'}, {29, 'v'},
    {29, 'h'}, {30, '-'}, {31, '-'}, {32, '-'}, {33, '-'}, {34, '-'}, {35, 's'}, {35, '-'}, {36, 's'}, {36, '-'},
    {37, 's'}, {37, '-'}, {38, '-'}, {39, '-'}, {40, '-'}, {41, '-'}, {42, '-'}, {43, 's'}, {43, '-'}, {44, '-'},
    {45, '-'}, {46, '-'}, {47, '-'}, {2, 'v'},  {5, 's'},  {8, 's'},
};
constexpr char32_t HIRAGANA_FIRST = 0x3041;
constexpr char32_t KATAKANA_FIRST = 0x30A1;
constexpr char32_t KANA_COUNT = sizeof(KANA_FORMS) / sizeof(KANA_FORMS[0]);

// Decodes one code point; a broken sequence reads as one U+FFFD for the longest start of a sequence it has.
char32_t NextCodePoint(std::string_view text, size_t& i)
{
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    if (length == 0)
    {
        ++i;
        return REPLACEMENT;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k)
    {
        if (i + k >= text.size() || (byte(i + k) & 0xC0) != 0x80)
        {
            i += k;
            return REPLACEMENT;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return cp;
}

Element Letter(char letter, std::uint8_t tertiary, std::uint32_t after = 0)
{
    const char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    return {LATIN + static_cast<std::uint32_t>(lower - 'a') * 4 + after, COMMON, tertiary};
}

void AddAscii(char32_t cp, std::uint8_t wide, std::vector<Element>& out)
{
    const char c = static_cast<char>(cp);
    if (c >= 'a' && c <= 'z')
        out.push_back(Letter(c, wide ? WIDE_LOWER : LOWER));
    else if (c >= 'A' && c <= 'Z')
        out.push_back(Letter(c, wide ? WIDE_UPPER : UPPER));
    else if (c >= '0' && c <= '9')
        out.push_back({DIGIT + static_cast<std::uint32_t>(c - '0'), COMMON, wide});
    else
        out.push_back({ASCII_SYMBOL + static_cast<std::uint32_t>(ASCII_SYMBOLS.find(c)), COMMON, wide});
}

void AddMark(Accent accent, std::vector<Element>& out)
{
    out.push_back({0, accent, LOWER});
}

// Latin letters that do not decompose into a letter and an accent.
bool AddLatinSpecial(char32_t cp, std::vector<Element>& out)
{
    struct Special
    {
        char32_t lower, upper;
        const char* letters;
        std::uint32_t after;
        Accent accent;
    };
    static constexpr Special SPECIALS[] = {
        {0xE6, 0xC6, "ae", 0, OTHER_LETTER_FORM},
        {0x153, 0x152, "oe", 0, OTHER_LETTER_FORM},
        {0x133, 0x132, "ij", 0, OTHER_LETTER_FORM},
        {0xDF, 0x1E9E, "ss", 0, OTHER_LETTER_FORM},
        {0x111, 0x110, "d", 0, STROKE},
        {0xF0, 0xD0, "d", 0, OTHER_LETTER_FORM},
        {0x127, 0x126, "h", 0, STROKE},
        {0x131, 0x131, "i", 0, OTHER_LETTER_FORM},
        {0x142, 0x141, "l", 0, STROKE},
        {0x140, 0x13F, "l", 0, OTHER_LETTER_FORM},
        {0xF8, 0xD8, "o", 0, STROKE},
        {0x167, 0x166, "t", 0, STROKE},
        {0x17F, 0x17F, "s", 0, OTHER_LETTER_FORM},
        {0x14B, 0x14A, "n", 1, OTHER_LETTER_FORM},
        {0x138, 0x138, "q", 1, OTHER_LETTER_FORM},
        {0xFE, 0xDE, "z", 1, OTHER_LETTER_FORM},
    };
    for (const Special& special : SPECIALS)
    {
        if (cp != special.lower && cp != special.upper)
            continue;
        const std::uint8_t tertiary = cp == special.lower ? LOWER : UPPER;
        const bool ownLetter = special.after != 0;
        for (const char* letter = special.letters; *letter; ++letter)
        {
            out.push_back(Letter(*letter, tertiary, special.after));
            if (letter == special.letters && !ownLetter)
                AddMark(special.accent, out);
        }
        return true;
    }
    return false;
}

// Greek and Cyrillic capitals share their small letter's place; case tells them apart afterwards.
bool AddCasedScript(char32_t cp, std::vector<Element>& out)
{
    struct Range
    {
        char32_t firstUpper, lastUpper, lowerOffset;
    };
    static constexpr Range RANGES[] = {{0x391, 0x3A9, 0x20}, {0x410, 0x42F, 0x20}, {0x400, 0x40F, 0x50}};
    for (const Range& range : RANGES)
    {
        if (cp >= range.firstUpper && cp <= range.lastUpper)
        {
            out.push_back({OTHER_SCRIPT + cp + range.lowerOffset, COMMON, UPPER});
            return true;
        }
    }
    return false;
}

bool IsSymbol(char32_t cp)
{
    return (cp >= 0xA0 && cp <= 0xBF) || cp == 0xD7 || cp == 0xF7 || (cp >= 0x2000 && cp <= 0x2BFF) ||
           (cp >= 0x3000 && cp <= 0x303F) || cp == 0x30FB || cp == 0x30FC;
}

void AddCodePoint(char32_t cp, std::vector<Element>& out)
{
    if (cp == REPLACEMENT)
        return out.push_back({LAST, COMMON, LOWER});
    // Control characters other than white space are ignored, as the root order does.
    if ((cp < 0x20 && ASCII_SYMBOLS.find(static_cast<char>(cp)) == std::string_view::npos) ||
        (cp >= 0x7F && cp <= 0x9F))
        return;
    if (cp < 0x7F)
        return AddAscii(cp, 0, out);
    // Full-width forms of ASCII sort with it, just after it.
    if (cp >= 0xFF01 && cp <= 0xFF5E)
        return AddAscii(cp - 0xFEE0, 1, out);
    for (const CombiningMark& mark : COMBINING_MARKS)
        if (cp == mark.codePoint)
            return AddMark(mark.accent, out);
    if (cp >= 0x300 && cp <= 0x36F)
        return AddMark(OTHER_MARK, out);
    if (cp >= 0xC0 && cp <= 0x17F)
    {
        const size_t at = static_cast<size_t>(cp - 0xC0) * 2;
        const char base = LATIN_DECOMPOSITIONS[at];
        if (base != '.')
        {
            AddAscii(static_cast<unsigned char>(base), 0, out);
            const char digit = LATIN_DECOMPOSITIONS[at + 1];
            const int accent = digit <= '9' ? digit - '0' : digit - 'a' + 10;
            return AddMark(static_cast<Accent>(ACUTE + accent - 1), out);
        }
        if (AddLatinSpecial(cp, out))
            return;
    }
    if (cp == 0x1E9E && AddLatinSpecial(cp, out))
        return;
    if (IsSymbol(cp))
        return out.push_back({OTHER_SYMBOL + cp, COMMON, LOWER});
    if (AddCasedScript(cp, out))
        return;
    if ((cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3131 && cp <= 0x318E))
        return out.push_back({HANGUL + cp, COMMON, LOWER});
    const bool hiragana = cp >= HIRAGANA_FIRST && cp < HIRAGANA_FIRST + KANA_COUNT;
    const bool katakana = cp >= KATAKANA_FIRST && cp < KATAKANA_FIRST + KANA_COUNT;
    if (hiragana || katakana)
    {
        const Kana kana = KANA_FORMS[cp - (hiragana ? HIRAGANA_FIRST : KATAKANA_FIRST)];
        // Small before plain, hiragana before katakana.
        const std::uint8_t tertiary = static_cast<std::uint8_t>((katakana ? 2 : 0) + (kana.form == 's' ? 0 : 1));
        out.push_back({KANA + kana.base, COMMON, tertiary});
        if (kana.form == 'v')
            AddMark(KANA_VOICED, out);
        else if (kana.form == 'h')
            AddMark(KANA_HALF_VOICED, out);
        return;
    }
    if (cp >= 0x4E00 && cp <= 0x9FFF)
        return out.push_back({HAN + cp, COMMON, LOWER});
    if ((cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x3FFFF))
        return out.push_back({HAN_EXTENDED + cp, COMMON, LOWER});
    out.push_back({OTHER_SCRIPT + cp, COMMON, LOWER});
}

std::vector<Element> Elements(std::string_view text)
{
    std::vector<Element> out;
    out.reserve(text.size() + 4);
    for (size_t i = 0; i < text.size();)
        AddCodePoint(NextCodePoint(text, i), out);
    return out;
}

template <class Weight> int CompareLevel(const std::vector<Element>& a, const std::vector<Element>& b, Weight weight)
{
    size_t i = 0, j = 0;
    for (;;)
    {
        while (i < a.size() && weight(a[i]) == 0)
            ++i;
        while (j < b.size() && weight(b[j]) == 0)
            ++j;
        if (i == a.size() || j == b.size())
            return (i == a.size() ? 0 : 1) - (j == b.size() ? 0 : 1);
        if (weight(a[i]) != weight(b[j]))
            return weight(a[i]) < weight(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
}
} // namespace

int RootCollation::Compare(std::string_view a, std::string_view b)
{
    const std::vector<Element> left = Elements(a), right = Elements(b);
    if (int primary = CompareLevel(left, right, [](const Element& e) { return e.primary; }))
        return primary;
    if (int secondary = CompareLevel(left, right, [](const Element& e) { return e.secondary; }))
        return secondary;
    // Tertiary weights of 0 are real (lowercase): compare only elements that carry a letter or a mark.
    return CompareLevel(left, right, [](const Element& e) { return static_cast<unsigned>(e.tertiary) + 1u; });
}
} // namespace platform
