/*
 * Turns numbers and composite strings into text, working on strings of decimal digits rather than
 * on binary arithmetic. Format scans its input for placeholders and hands the chosen argument and
 * format part to FormatArg::ToString, which picks the FormatNumber overload for the stored type.
 * Integers and finite floating values become a Decimal, and FormatDecimal routes that to a
 * standard letter format or, when ParseStandard returns nothing, to the custom pattern code.
 * Layout functions that cut digits call RoundDigits first, so signs and carries are decided on the
 * rounded value. Separators, minus and percent signs come from a cached symbol set that is
 * refreshed when the culture name changes.
 */
#include "TextFormat.h"

#include "Culture.h"
#include "CultureServices.h"
#include "Log.h"

#include "platform/math/FloatChars.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace platform
{
namespace
{
// A finite number as decimal digits: value = 0.d1d2d3... x 10^scale. Zero has no digits.
struct Decimal
{
    // Stays set when rounding leaves no digits, so code that prints a sign after rounding must
    // also check for zero.
    bool negative = false;
    std::string digits;
    // Position of the decimal point, counted from the first digit: digits "125" mean 1.25 with
    // scale 1, 12500 with scale 5 and 0.0125 with scale -1.
    int scale = 0;

    bool IsZero() const
    {
        return digits.empty();
    }
};

// Restores the canonical form that IsZero and the digit counts rely on: no zeros at either end,
// and no digits at all for zero. "0050" with scale 4 becomes "5" with scale 2, which is still 50.
void Trim(Decimal& d)
{
    size_t lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos)
    {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    d.digits.erase(0, lead);
    // Each leading zero removed moves the first digit one place closer to the point, so the scale
    // drops with it. Trailing zeros carry no position and leave the scale alone.
    d.scale -= static_cast<int>(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Decimal FromInteger(std::int64_t value)
{
    Decimal d;
    d.negative = value < 0;
    // Negating in unsigned arithmetic also covers the smallest int64, whose magnitude does not fit
    // the signed type.
    const std::uint64_t magnitude =
        d.negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    d.digits = std::to_string(magnitude);
    // Before trimming, the point sits right after the last digit: 1200 starts as "1200" with scale
    // 4 and ends as "12" with scale 4.
    d.scale = static_cast<int>(d.digits.size());
    Trim(d);
    return d;
}

// The digits of a number written as "-d.ddde+xx".
Decimal FromScientific(const std::string& scientific)
{
    // The text must be a finite number with an 'e' in it, because the exponent is read from the
    // position after that letter. FormatFloating returns early for NaN and infinity, so they don't
    // get here.
    const std::string_view text(scientific);
    Decimal d;
    size_t i = 0;
    if (!text.empty() && text[0] == '-')
    {
        d.negative = true;
        ++i;
    }
    const size_t e = text.find('e');
    for (; i < e; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    int exponent = 0;
    // from_chars accepts a '-' but not a leading '+', so the plus sign has to be stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // Scientific form has one digit before the point while Decimal has none, hence the extra one:
    // "1.25e+02" gives "125" with scale 3.
    d.scale = exponent + 1;
    Trim(d);
    return d;
}

// The shortest digits that read back as the same float or double.
template <class F> Decimal FromFloating(F value)
{
    return FromScientific(FloatChars::ShortestScientific(value));
}

// Keeps the first `count` digits, rounding half to even on the digits dropped.
void RoundDigits(Decimal& d, int count)
{
    // With no more digits than asked for there is nothing to drop. Missing zeros are padded later
    // by the layout functions.
    if (d.IsZero() || count >= static_cast<int>(d.digits.size()))
        return;
    // A negative count means the first digit lies more than one place beyond the last one kept, so
    // the value is below a tenth of that place and becomes zero. 0.004 to one decimal has scale -2
    // and count -1.
    if (count < 0)
    {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    const char first = d.digits[static_cast<size_t>(count)];
    const bool restNonZero = d.digits.find_first_not_of('0', static_cast<size_t>(count) + 1) != std::string::npos;
    bool up = first > '5' || (first == '5' && restNonZero);
    // On an exact tie the last kept digit decides: 2.5 becomes 2 and 3.5 becomes 4. With count 0
    // the kept part is zero, which is even, so 0.5 becomes 0.
    if (first == '5' && !restNonZero)
        up = count > 0 && (d.digits[static_cast<size_t>(count) - 1] - '0') % 2 == 1;
    d.digits.resize(static_cast<size_t>(count));
    if (up)
    {
        // The carry runs left through the nines. If it passes the first digit, a new leading 1 is
        // added and the scale grows: 9.96 to one decimal goes "99", "00", "100" with scale 2,
        // which trims to "1" and reads as 10.
        int i = count - 1;
        for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i)
            d.digits[static_cast<size_t>(i)] = '0';
        if (i >= 0)
            ++d.digits[static_cast<size_t>(i)];
        else
        {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
    }
    Trim(d);
}

// Digits left of the point, with trimmed zeros put back: "12" with scale 4 gives "1200". A value
// below 1 gives an empty string, and the callers decide whether to show a 0.
std::string IntegerDigits(const Decimal& d)
{
    if (d.scale <= 0)
        return {};
    std::string out = d.digits.substr(0, std::min(d.digits.size(), static_cast<size_t>(d.scale)));
    out.append(static_cast<size_t>(d.scale) - out.size(), '0');
    return out;
}

// Exactly `count` digits right of the point, without rounding, so the caller must round first.
// Positions before the first digit or after the last read as '0': 0.05 is "5" with scale -1 and
// gives "05" for two digits.
std::string FractionDigits(const Decimal& d, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
    {
        const int position = d.scale + i;
        out += position >= 0 && position < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(position)]
                                                                             : '0';
    }
    return out;
}

// Places a separator wherever a multiple of three digits is still to come, so "1234567" gives
// "1,234,567". The input must be whole digits without a sign, or the sign would be counted as a
// digit.
std::string Grouped(const std::string& digits, const std::string& separator)
{
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i)
    {
        out += digits[i];
        const size_t remaining = digits.size() - 1 - i;
        if (remaining > 0 && remaining % 3 == 0)
            out += separator;
    }
    return out;
}

// Lays out a set number of decimals, as for the N and F formats: 1234.565 with two decimals and
// grouping is a tie after an even 6 and gives "1,234.56".
std::string Fixed(Decimal d, int decimals, bool grouping, const TextFormat::NumberSymbols& symbols)
{
    // The scale is the number of digits before the point, so adding the decimals gives the total
    // number of digits to keep.
    RoundDigits(d, d.scale + decimals);
    std::string whole = IntegerDigits(d);
    if (whole.empty())
        whole = "0";
    // The sign is chosen after rounding, so -0.004 with two decimals shows "0.00" and not "-0.00".
    std::string out = d.negative && !d.IsZero() ? symbols.minus : std::string();
    out += grouping ? Grouped(whole, symbols.group) : whole;
    if (decimals > 0)
        out += symbols.decimal + FractionDigits(d, decimals);
    return out;
}

// Pads the exponent to `minDigits` and never cuts it. General asks for two digits ("E-05") and
// Exponential for three ("E+003").
std::string ExponentText(int exponent, int minDigits, bool alwaysSign, char letter,
                         const TextFormat::NumberSymbols& symbols)
{
    std::string digits = std::to_string(std::abs(exponent));
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    std::string sign = exponent < 0 ? symbols.minus : (alwaysSign ? "+" : "");
    return std::string(1, letter) + sign + digits;
}

// .NET-style general form: plain digits unless the exponent falls outside [-5, maxDigits).
std::string General(Decimal d, int precision, int defaultMaxDigits, char exponentLetter,
                    const TextFormat::NumberSymbols& symbols)
{
    int maxDigits = defaultMaxDigits;
    if (precision > 0)
    {
        // With an explicit precision the same number limits both the digits shown and the size of
        // the whole part: 1234567 in "G4" rounds to 1235 with scale 7, above 4, and gives
        // "1.235E+06".
        RoundDigits(d, precision);
        maxDigits = precision;
    }
    else
        maxDigits = std::max(static_cast<int>(d.digits.size()), defaultMaxDigits);
    // Returning here also drops the sign of a negative zero.
    if (d.IsZero())
        return "0";
    std::string out = d.negative ? symbols.minus : std::string();
    // The exponent is scale - 1, so scales from -3 up to maxDigits stay plain. 0.0001 has scale -3
    // and is written out; 0.00001 has scale -4 and becomes "1E-05".
    if (d.scale > maxDigits || d.scale < -3)
    {
        out += d.digits[0];
        if (d.digits.size() > 1)
            out += symbols.decimal + d.digits.substr(1);
        return out + ExponentText(d.scale - 1, 2, true, exponentLetter, symbols);
    }
    if (d.scale > 0)
    {
        out += IntegerDigits(d);
        if (static_cast<int>(d.digits.size()) > d.scale)
            out += symbols.decimal + d.digits.substr(static_cast<size_t>(d.scale));
    }
    else
        out += "0" + symbols.decimal + std::string(static_cast<size_t>(-d.scale), '0') + d.digits;
    return out;
}

std::string Exponential(Decimal d, int decimals, char letter, const TextFormat::NumberSymbols& symbols)
{
    // One digit stands before the point, so decimals + 1 digits are kept in total: 1234.5 with two
    // decimals gives "1.23E+003".
    RoundDigits(d, decimals + 1);
    std::string out = d.negative && !d.IsZero() ? symbols.minus : std::string();
    std::string digits = d.digits.empty() ? std::string("0") : d.digits;
    // Puts back the zeros that Trim removed, so 1000 with two decimals reads "1.00E+003". It also
    // keeps the substr below within range.
    digits.append(static_cast<size_t>(decimals + 1) > digits.size() ? decimals + 1 - digits.size() : 0, '0');
    out += digits[0];
    if (decimals > 0)
        out += symbols.decimal + digits.substr(1, static_cast<size_t>(decimals));
    return out + ExponentText(d.IsZero() ? 0 : d.scale - 1, 3, true, letter, symbols);
}

// A standard format: one letter and an optional precision.
struct Standard
{
    // The default members describe the general format without a precision, which is what an empty
    // format string yields.
    char letter = 'G';
    // -1 stands for no precision, which differs from an explicit 0: "N" shows two decimals and
    // "N0" none.
    int precision = -1;
};

// Returns nullopt for whatever is not a letter followed by an optional whole number, and
// FormatDecimal then treats the string as a custom pattern. "N2" is standard; "0.00" and "abc" are
// patterns. Whether the letter is supported is decided later.
std::optional<Standard> ParseStandard(std::string_view format)
{
    if (format.empty())
        return Standard{};
    const char letter = format[0];
    // Ten characters leave at most nine digits for the precision, which always fit an int.
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) || format.size() > 10)
        return std::nullopt;
    Standard standard{letter, -1};
    if (format.size() > 1)
    {
        int precision = 0;
        const auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), precision);
        if (error != std::errc() || end != format.data() + format.size())
            return std::nullopt;
        standard.precision = precision;
    }
    return standard;
}

// --- custom patterns ("#,##0.00;(#,##0.00);zero") ---

struct Token
{
    // Commas get a token of their own because their meaning, grouping or scaling, depends on what
    // follows them and is settled only in CustomSection.
    enum class Kind
    {
        Zero,
        Hash,
        Point,
        Comma,
        Percent,
        Literal
    };
    Kind kind;
    std::string text;
};

// Splits on semicolons outside quotes and not escaped by a backslash, and yields at least one
// section even for an empty pattern. The views point into `pattern`, which must outlive them.
std::vector<std::string_view> SplitSections(std::string_view pattern)
{
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i)
    {
        const char c = pattern[i];
        if (quote)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '\\')
            ++i;
        else if (c == '\'' || c == '"')
            quote = c;
        else if (c == ';')
        {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

// Quotes and escapes are resolved here, so CustomSection copies literal text as it is. Plain text
// becomes one literal per byte; the bytes of a UTF-8 character are emitted in order and stay
// intact.
std::vector<Token> Tokenise(std::string_view section)
{
    std::vector<Token> tokens;
    bool seenPoint = false;
    for (size_t i = 0; i < section.size(); ++i)
    {
        const char c = section[i];
        switch (c)
        {
        case '0':
            tokens.push_back({Token::Kind::Zero, {}});
            break;
        case '#':
            tokens.push_back({Token::Kind::Hash, {}});
            break;
        case '.':
            // Only the first point counts; later ones are dropped.
            if (!seenPoint)
                tokens.push_back({Token::Kind::Point, {}});
            seenPoint = true;
            break;
        case ',':
            tokens.push_back({Token::Kind::Comma, {}});
            break;
        case '%':
            tokens.push_back({Token::Kind::Percent, {}});
            break;
        case '\\':
            // A backslash makes the next character literal; one at the very end has nothing to
            // escape and vanishes.
            if (i + 1 < section.size())
                tokens.push_back({Token::Kind::Literal, std::string(1, section[++i])});
            break;
        case '\'':
        case '"': {
            const size_t end = section.find(c, i + 1);
            // An unclosed quote takes the rest of the section as literal text, and setting i to
            // the section's size then ends the loop.
            const size_t stop = end == std::string_view::npos ? section.size() : end;
            tokens.push_back({Token::Kind::Literal, std::string(section.substr(i + 1, stop - i - 1))});
            i = stop;
            break;
        }
        default:
            tokens.push_back({Token::Kind::Literal, std::string(1, c)});
        }
    }
    return tokens;
}

bool IsDigitToken(const Token& t)
{
    return t.kind == Token::Kind::Zero || t.kind == Token::Kind::Hash;
}

// Formats the magnitude of `d` with one section; `isZero` tells whether it rounded to zero.
std::string CustomSection(Decimal d, std::string_view section, const TextFormat::NumberSymbols& symbols, bool& isZero)
{
    // Works in two passes over the tokens: the first counts placeholders and settles what the
    // commas mean, the second writes the output. The value must be scaled and rounded in between,
    // since its final digit count decides which placeholder gets which digit.
    const std::vector<Token> tokens = Tokenise(section);
    int intPlaceholders = 0;
    int firstIntZero = -1;
    int fracPlaceholders = 0;
    int lastFracZero = -1;
    bool hasPoint = false;
    bool grouping = false;
    int scalingCommas = 0;
    int percents = 0;
    bool sawDigit = false;
    int pendingCommas = 0;
    for (const Token& t : tokens)
    {
        if (t.kind == Token::Kind::Percent)
            ++percents;
        if (hasPoint)
        {
            if (IsDigitToken(t))
            {
                if (t.kind == Token::Kind::Zero)
                    lastFracZero = fracPlaceholders;
                ++fracPlaceholders;
            }
            continue;
        }
        if (IsDigitToken(t))
        {
            // A comma groups only when digit placeholders stand on both sides of it, as in
            // "#,##0". One before the first placeholder is forgotten.
            if (pendingCommas > 0 && sawDigit)
                grouping = true;
            pendingCommas = 0;
            // Only the leftmost integer '0' matters, because everything to its right must show a
            // digit: "0#0" has a minimum of three.
            if (t.kind == Token::Kind::Zero && firstIntZero < 0)
                firstIntZero = intPlaceholders;
            ++intPlaceholders;
            sawDigit = true;
        }
        else if (t.kind == Token::Kind::Comma)
            ++pendingCommas;
        else if (t.kind == Token::Kind::Point)
        {
            hasPoint = true;
            // Commas between the last integer placeholder and the point divide by 1000 each.
            // Without a point, those after the last placeholder do the same in the check below the
            // loop.
            scalingCommas = sawDigit ? pendingCommas : 0;
            pendingCommas = 0;
        }
    }
    if (!hasPoint && sawDigit)
        scalingCommas = pendingCommas;

    // Percent signs and scaling commas only shift the point: 0.256 with "0%" goes from scale 0 to
    // 2 and rounds to "26%", and 1234567 with "0," goes from scale 7 to 4 and gives 1235. Zero
    // keeps scale 0.
    if (!d.IsZero())
        d.scale += 2 * percents - 3 * scalingCommas;
    RoundDigits(d, d.scale + fracPlaceholders);
    isZero = d.IsZero();

    std::string whole = IntegerDigits(d);
    const int minWhole = firstIntZero < 0 ? 0 : intPlaceholders - firstIntZero;
    if (static_cast<int>(whole.size()) < minWhole)
        whole.insert(0, static_cast<size_t>(minWhole) - whole.size(), '0');
    std::string fraction = FractionDigits(d, fracPlaceholders);
    // Trailing zeros are kept up to the last fractional '0' and dropped under '#': with "0.0##",
    // 1.5 shows "1.5" and 2 shows "2.0". Without such a '0', keep is 0.
    const size_t keep = static_cast<size_t>(lastFracZero + 1);
    while (fraction.size() > keep && fraction.back() == '0')
        fraction.pop_back();

    const int length = static_cast<int>(whole.size());
    // Integer placeholder k shows digit k + offset. The offset is negative when the number is
    // shorter than the pattern, and the leading '#' placeholders then emit nothing.
    const int offset = length - intPlaceholders;
    auto emitWhole = [&](std::string& out, int from, int to) {
        for (int p = std::max(from, 0); p < to; ++p)
        {
            out += whole[static_cast<size_t>(p)];
            const int remaining = length - 1 - p;
            if (grouping && remaining > 0 && remaining % 3 == 0)
                out += symbols.group;
        }
    };

    std::string out;
    int intIndex = 0;
    int fracIndex = 0;
    bool inFraction = false;
    for (const Token& t : tokens)
    {
        switch (t.kind)
        {
        case Token::Kind::Zero:
        case Token::Kind::Hash:
            if (inFraction)
            {
                if (fracIndex < static_cast<int>(fraction.size()))
                    out += fraction[static_cast<size_t>(fracIndex)];
                ++fracIndex;
            }
            else
            {
                // Digits beyond the placeholders all go to the first one.
                emitWhole(out, intIndex == 0 ? 0 : intIndex + offset, intIndex + offset + 1);
                ++intIndex;
            }
            break;
        case Token::Kind::Point:
            // A pattern such as ".00" has no integer placeholder to carry the whole part, so it is
            // written in front of the point: 12.5 gives "12.50".
            if (intPlaceholders == 0)
                emitWhole(out, 0, length);
            // When every fractional digit was trimmed the point goes too, so 2 with "0.##" shows
            // "2".
            if (!fraction.empty())
                out += symbols.decimal;
            inFraction = true;
            break;
        case Token::Kind::Comma:
            break;
        case Token::Kind::Percent:
            out += symbols.percent;
            break;
        case Token::Kind::Literal:
            out += t.text;
            break;
        }
    }
    return out;
}

// Picks the section by sign and by rounded result: the first by default, the second for negatives,
// the third for zero. An absent or empty section falls back to an earlier choice.
std::string Custom(const Decimal& value, std::string_view pattern, const TextFormat::NumberSymbols& symbols)
{
    const std::vector<std::string_view> sections = SplitSections(pattern);
    Decimal magnitude = value;
    // Sections format the magnitude only. A negative section such as "(0)" supplies its own marks,
    // so no minus is added for it.
    magnitude.negative = false;
    const bool useNegativeSection = value.negative && sections.size() >= 2 && !sections[1].empty();
    bool isZero = false;
    std::string out = CustomSection(magnitude, useNegativeSection ? sections[1] : sections[0], symbols, isZero);
    // Zero is judged after rounding, so -0.2 with "0;(0);zero" shows "zero".
    if (isZero && sections.size() >= 3 && !sections[2].empty())
        return CustomSection(magnitude, sections[2], symbols, isZero);
    // The minus goes before the whole output, literals included: -5 with "$0" gives "-$5".
    if (value.negative && !useNegativeSection && !isZero)
        out.insert(0, symbols.minus);
    return out;
}

// Significant digits of a single-precision value in the general form.
constexpr int SINGLE_DIGITS = 7;

// The source type of a Decimal, which no longer shows in its digits. It decides whether D is
// allowed, and how many digits the general form writes out before using an exponent.
enum class Kind
{
    Integer,
    Single,
    Double
};

std::string FormatDecimal(const Decimal& d, Kind kind, std::string_view format)
{
    const TextFormat::NumberSymbols& symbols = TextFormat::CurrentSymbols();
    const std::optional<Standard> standard = ParseStandard(format);
    if (!standard)
        return Custom(d, format, symbols);
    const int precision = standard->precision;
    const int defaultMaxDigits = kind == Kind::Single ? 7 : 15;
    switch (standard->letter)
    {
    case 'G':
    case 'g':
    case 'R':
    case 'r':
        // Integers are written out in full here. General would turn 10^18, one digit with scale
        // 19, into "1E+18".
        if (kind == Kind::Integer && precision <= 0)
            return Fixed(d, 0, false, symbols);
        // R passes 0 so that its digits are never cut, whatever precision follows the letter.
        return General(d, standard->letter == 'R' || standard->letter == 'r' ? 0 : precision, defaultMaxDigits,
                       standard->letter == 'g' ? 'e' : 'E', symbols);
    case 'N':
    case 'n':
        return Fixed(d, precision < 0 ? 2 : precision, true, symbols);
    case 'F':
    case 'f':
        return Fixed(d, precision < 0 ? 2 : precision, false, symbols);
    case 'E':
    case 'e':
        return Exponential(d, precision < 0 ? 6 : precision, standard->letter, symbols);
    case 'D':
    case 'd':
        if (kind == Kind::Integer)
        {
            // For D the precision is a minimum width in digits, not counting the sign: -5 in "D3"
            // gives "-005".
            std::string digits = IntegerDigits(d);
            if (digits.empty())
                digits = "0";
            if (static_cast<int>(digits.size()) < precision)
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            return (d.negative ? symbols.minus : std::string()) + digits;
        }
        break;
    default:
        break;
    }
    // Reached by letters without a case above and by D on a floating value.
    Log::Error("Number format \"" + std::string(format) + "\" is not supported for this value; shown in general form");
    return General(d, 0, defaultMaxDigits, 'E', symbols);
}

template <class F> std::string FormatFloating(F value, Kind kind, std::string_view format)
{
    const TextFormat::NumberSymbols& symbols = TextFormat::CurrentSymbols();
    // NaN and infinity have no decimal digits, so they must leave before any conversion, and the
    // format is ignored for them.
    if (std::isnan(value))
        return symbols.nan;
    if (std::isinf(value))
        return value < 0 ? symbols.minus + symbols.infinity : symbols.infinity;
    // The general form of a single-precision value shows its 7 significant digits, rounded from its exact value: a
    // sum of tenths reads "1.9", not "1.9000001". Its shortest round-trip form stays with "R".
    const std::optional<Standard> standard = ParseStandard(format);
    if (kind == Kind::Single && standard && (standard->letter == 'G' || standard->letter == 'g') &&
        standard->precision <= 0)
        return FormatDecimal(FromScientific(FloatChars::Scientific(value, SINGLE_DIGITS)), kind, format);
    // Rounding further on works on the shortest digits and not on the exact binary value: the
    // double 2.675 is a decimal tie here, and "F2" gives "2.68".
    return FormatDecimal(FromFloating(value), kind, format);
}

struct Placeholder
{
    size_t index = 0;
    // Minimum width: positive pads on the left, negative on the right, 0 not at all.
    int alignment = 0;
    // Points into the composite format string, so it is valid only as long as that string.
    std::string_view format;
};

// Parses "index[,alignment][:format]" (the text between the braces).
std::optional<Placeholder> ParsePlaceholder(std::string_view inside)
{
    Placeholder p;
    // The colon is looked for before the comma, so in "0:#,##0" the comma belongs to the number
    // format and is not taken for an alignment.
    const size_t colon = inside.find(':');
    std::string_view head = inside.substr(0, colon);
    if (colon != std::string_view::npos)
        p.format = inside.substr(colon + 1);
    const size_t comma = head.find(',');
    std::string_view indexText = head.substr(0, comma);
    auto trim = [](std::string_view s) {
        while (!s.empty() && s.front() == ' ')
            s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ')
            s.remove_suffix(1);
        return s;
    };
    // from_chars skips no spaces, so they are removed first. Together with the end check below,
    // this accepts " 0 " but rejects "0x", and a sign fails because the index is unsigned.
    indexText = trim(indexText);
    if (indexText.empty())
        return std::nullopt;
    auto [end, error] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), p.index);
    if (error != std::errc() || end != indexText.data() + indexText.size())
        return std::nullopt;
    if (comma != std::string_view::npos)
    {
        std::string_view alignText = trim(head.substr(comma + 1));
        auto [alignEnd, alignError] =
            std::from_chars(alignText.data(), alignText.data() + alignText.size(), p.alignment);
        // A comma promises an alignment, so "0," is refused as malformed and is not read as width
        // 0.
        if (alignText.empty() || alignError != std::errc() || alignEnd != alignText.data() + alignText.size())
            return std::nullopt;
    }
    return p;
}

void ReportFormat(std::string_view format, const std::string& problem)
{
    Log::Error("Text format \"" + std::string(format) + "\": " + problem);
}
} // namespace

std::string FormatArg::ToString(std::string_view format) const
{
    // Float and double go to separate overloads because widening first would change the shortest
    // digits: 0.1f as a double reads 0.10000000149011612.
    if (const auto* integer = std::get_if<std::int64_t>(&m_value))
        return TextFormat::FormatNumber(*integer, format);
    if (const auto* single = std::get_if<float>(&m_value))
        return TextFormat::FormatNumber(*single, format);
    if (const auto* dbl = std::get_if<double>(&m_value))
        return TextFormat::FormatNumber(*dbl, format);
    return std::get<std::string>(m_value);
}

std::string TextFormat::FormatNumber(std::int64_t value, std::string_view format)
{
    return FormatDecimal(FromInteger(value), Kind::Integer, format);
}

std::string TextFormat::FormatNumber(float value, std::string_view format)
{
    return FormatFloating(value, Kind::Single, format);
}

std::string TextFormat::FormatNumber(double value, std::string_view format)
{
    return FormatFloating(value, Kind::Double, format);
}

// Makes one pass and always returns text: problems are reported, the offending piece is copied as
// written and scanning goes on where it can.
std::string TextFormat::Format(std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string out;
    const FormatArg* argv = args.begin();
    for (size_t i = 0; i < format.size(); ++i)
    {
        const char c = format[i];
        if (c == '}')
        {
            // A doubled brace gives one brace. A lone one is logged but still copied, so no text
            // is lost.
            if (i + 1 < format.size() && format[i + 1] == '}')
                ++i;
            else
                ReportFormat(format, "a '}' at " + std::to_string(i) + " closes nothing (write \"}}\" for one)");
            out += '}';
            continue;
        }
        if (c != '{')
        {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            out += '{';
            ++i;
            continue;
        }
        // The first '}' ends the placeholder, so its format part cannot contain one, not even in
        // quotes.
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos)
        {
            ReportFormat(format, "the '{' at " + std::to_string(i) + " is never closed (write \"{{\" for one)");
            out += format.substr(i);
            break;
        }
        const std::string_view inside = format.substr(i + 1, close - i - 1);
        const std::optional<Placeholder> placeholder = ParsePlaceholder(inside);
        if (!placeholder)
            ReportFormat(format, "\"{" + std::string(inside) + "}\" is not a placeholder like {0} or {0:n0}");
        else if (placeholder->index >= args.size())
            ReportFormat(format, "\"{" + std::string(inside) + "}\" asks for argument " +
                                     std::to_string(placeholder->index) + " of " + std::to_string(args.size()));
        // Covers both reported cases and keeps the index from reading past the arguments. The
        // placeholder is copied with its braces, and scanning resumes after it.
        if (!placeholder || placeholder->index >= args.size())
        {
            out += format.substr(i, close - i + 1);
            i = close;
            continue;
        }
        std::string text = argv[placeholder->index].ToString(placeholder->format);
        const size_t width = static_cast<size_t>(std::abs(placeholder->alignment));
        // Width is counted in bytes and longer text is never cut: 42 with {0,5} gets three spaces
        // in front, and with {0,-5} three behind.
        if (text.size() < width)
        {
            if (placeholder->alignment > 0)
                text.insert(0, width - text.size(), ' ');
            else
                text.append(width - text.size(), ' ');
        }
        out += text;
        i = close;
    }
    return out;
}

// Keeps the symbols of the last culture seen and looks them up again only when the name differs.
// The reference is to that one shared object, so its contents change in place on the first call
// after a culture switch.
const TextFormat::NumberSymbols& TextFormat::CurrentSymbols()
{
    static std::string s_culture;
    static NumberSymbols s_symbols;
    // Without this flag a current name equal to the initial, empty s_culture would skip the first
    // lookup.
    static bool s_resolved = false;
    const std::string& current = Culture::CurrentName();
    if (!s_resolved || current != s_culture)
    {
        s_culture = current;
        s_symbols = CultureServices::NumberSymbols(current);
        s_resolved = true;
    }
    return s_symbols;
}
} // namespace platform
