/*
 * Measures and lays out styled text from built-in advance widths, with no font file loaded. Runs
 * are flattened into one glyph list so that a word may cross a style change, the list is cut into
 * line spans, and the spans become lines with pieces grouped by run. Lines are first built
 * relative to their own origin, then cut to the height, and finally placed by the alignment. The
 * fit test uses the same layout with truncation and word splitting off, so measuring and drawing
 * agree.
 */
#include "TextMetrics.h"

#include <algorithm>

#include <array>
#include <cstdint>
#include <limits>

namespace platform
{
namespace
{
// Advance widths of DejaVu Sans and DejaVu Sans Bold in font units (2048 to the em), for U+0020..U+007E and
// U+00A0..U+00FF.
constexpr std::array<uint16_t, 95> REGULAR_ASCII = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,  1303, 1303, 1303,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087, 2048, 1401, 1405, 1430, 1577, 1294,
    1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612, 1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403,
    1251, 1403, 799,  690,  799,  1716, 1024, 1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186,
    569,  1995, 1298, 1253, 1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716,
};
constexpr std::array<uint16_t, 96> REGULAR_LATIN1 = {
    651,  821,  1303, 1303, 1303, 1303, 690,  1024, 1024, 2048, 965,  1253, 1716, 739,  2048, 1024,
    1024, 1716, 821,  821,  1024, 1303, 1303, 651,  1024, 821,  965,  1253, 1985, 1985, 1985, 1087,
    1401, 1401, 1401, 1401, 1401, 1401, 1995, 1430, 1294, 1294, 1294, 1294, 604,  604,  604,  604,
    1587, 1532, 1612, 1612, 1612, 1612, 1612, 1716, 1612, 1499, 1499, 1499, 1499, 1251, 1239, 1290,
    1255, 1255, 1255, 1255, 1255, 1255, 2011, 1126, 1260, 1260, 1260, 1260, 569,  569,  569,  569,
    1253, 1298, 1253, 1253, 1253, 1253, 1253, 1716, 1253, 1298, 1298, 1298, 1298, 1212, 1300, 1212,
};
constexpr std::array<uint16_t, 95> BOLD_ASCII = {
    713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,  1425, 1425, 1425,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188, 2048, 1585, 1561, 1503, 1700, 1399,
    1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741, 1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579,
    1483, 1485, 936,  748,  936,  1716, 1024, 1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362,
    702,  2134, 1458, 1407, 1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716,
};
constexpr std::array<uint16_t, 96> BOLD_LATIN1 = {
    713,  934,  1425, 1425, 1303, 1425, 748,  1024, 1024, 2048, 1155, 1323, 1716, 850,  2048, 1024,
    1024, 1716, 897,  897,  1024, 1507, 1303, 778,  1024, 897,  1155, 1323, 2120, 2120, 2120, 1188,
    1585, 1585, 1585, 1585, 1585, 1585, 2222, 1503, 1399, 1399, 1399, 1399, 762,  762,  762,  762,
    1716, 1714, 1741, 1741, 1741, 1741, 1741, 1716, 1741, 1663, 1663, 1663, 1663, 1483, 1511, 1473,
    1382, 1382, 1382, 1382, 1382, 1382, 2146, 1214, 1389, 1389, 1389, 1389, 702,  702,  702,  702,
    1407, 1458, 1407, 1407, 1407, 1407, 1407, 1716, 1407, 1458, 1458, 1458, 1458, 1335, 1466, 1335,
};

constexpr float UNITS_PER_EM = 2048.0f;
constexpr uint16_t MISSING_GLYPH = 1229; // the font's box for characters it lacks
constexpr uint16_t WIDE_GLYPH = 2048;    // Han, kana and Hangul from a fallback font: one em

// Gives the advance in font units. 'A' is 0x41, so index 33 of the regular table gives 1401. The
// tab test must come before the control character test, which would make it 0.
uint16_t Units(char32_t c, bool bold)
{
    if (c >= 0x20 && c <= 0x7E)
        return (bold ? BOLD_ASCII : REGULAR_ASCII)[c - 0x20];
    if (c >= 0xA0 && c <= 0xFF)
        return (bold ? BOLD_LATIN1 : REGULAR_LATIN1)[c - 0xA0];
    // A tab is as wide as four spaces, 2604 units in regular, with no alignment to tab stops.
    if (c == '\t')
        return static_cast<uint16_t>(4 * (bold ? BOLD_ASCII : REGULAR_ASCII)[0]);
    // Control characters, the zero-width space and combining marks take no room of their own.
    if (c < 0x20 || c == 0x200B || (c >= 0x0300 && c <= 0x036F))
        return 0;
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60))
        return WIDE_GLYPH;
    return MISSING_GLYPH;
}

// Decodes one UTF-8 character at `i`, moving `i` past it; a malformed byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i)
{
    // Bytes are read as unsigned, since a signed char would turn values from 0x80 up negative. The
    // caller must pass `i` inside the string.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80)
    {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        cp = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        cp = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        cp = lead & 0x07;
    }
    else
    {
        ++i;
        return 0xFFFD;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 gives 0xE9.
    for (int k = 1; k <= extra; ++k)
    {
        const size_t at = i + static_cast<size_t>(k);
        // A cut-off or broken sequence is one bad character: the lead with the continuation bytes it did get.
        if (at >= s.size() || (byte(at) & 0xC0) != 0x80)
        {
            // Resumes at the byte that broke the sequence, so that byte is decoded in its own
            // right. `at` is at least i + 1, so callers' loops move on.
            i = at;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(at) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// A decoded character with its place in the source, so that Layout can copy the original bytes,
// malformed ones included.
struct Glyph
{
    size_t run;
    size_t begin; // byte range in the run's text
    size_t end;
    char32_t codepoint;
    float advance;
};

struct LineSpan
{
    size_t begin; // glyph range
    size_t end;
    size_t sizeGlyph; // a glyph whose run gives the size of an empty line
};

std::vector<Glyph> Flatten(const std::vector<TextRun>& runs)
{
    std::vector<Glyph> glyphs;
    for (size_t r = 0; r < runs.size(); ++r)
    {
        const std::string& text = runs[r].text;
        for (size_t i = 0; i < text.size();)
        {
            const size_t begin = i;
            const char32_t cp = NextCodepoint(text, i);
            glyphs.push_back({r, begin, i, cp, TextMetrics::Advance(cp, runs[r].style.size, runs[r].style.bold)});
        }
    }
    return glyphs;
}

// Fills lines greedily, remembering the last space as the place to go back to. With a width of 50
// and glyphs of 10, "aaa bb" overflows at the last b, so the line ends after "aaa" and measuring
// restarts at the first b.
std::vector<LineSpan> BreakLines(const std::vector<Glyph>& glyphs, float maxWidth, const TextSettings& settings)
{
    constexpr float SLACK = 1e-3f;
    std::vector<LineSpan> lines;
    const size_t none = std::numeric_limits<size_t>::max();
    size_t lineStart = 0, lastSpace = none;
    // Set once the line holds something other than a space. Leading spaces are thus no place to
    // break, which would leave a blank line.
    bool seenWord = false;
    float width = 0.0f;
    for (size_t i = 0; i < glyphs.size();)
    {
        const Glyph& g = glyphs[i];
        if (g.codepoint == '\n')
        {
            // The newline belongs to neither line, but its run gives the height when the line is
            // empty.
            lines.push_back({lineStart, i, i});
            lineStart = ++i;
            width = 0.0f;
            lastSpace = none;
            seenWord = false;
            continue;
        }
        // Spaces may run past the edge without causing a break. Requiring i > lineStart keeps at
        // least one glyph on a line, so a very narrow box cannot loop forever.
        if (settings.wrap && g.codepoint != ' ' && width + g.advance > maxWidth + SLACK && i > lineStart)
        {
            if (lastSpace != none)
            {
                lines.push_back({lineStart, lastSpace, lastSpace});
                size_t next = lastSpace;
                while (next < glyphs.size() && glyphs[next].codepoint == ' ')
                    ++next;
                i = lineStart = next;
                width = 0.0f;
                lastSpace = none;
                seenWord = false;
                continue;
            }
            // With no space to go back to, the word is cut before this glyph, which is then
            // measured again as the first of the next line. With the option off, the word runs
            // past the edge.
            if (settings.breakLongWords && seenWord)
            {
                lines.push_back({lineStart, i, lineStart});
                lineStart = i;
                width = 0.0f;
                seenWord = false;
                continue;
            }
        }
        if (g.codepoint == ' ')
        {
            if (seenWord)
                lastSpace = i;
        }
        else
            seenWord = true;
        width += g.advance;
        ++i;
    }
    // A newline at the end opens one more, empty line: "a\n" gives two lines.
    if (lineStart < glyphs.size() || (!glyphs.empty() && glyphs.back().codepoint == '\n'))
        lines.push_back({lineStart, glyphs.size(), glyphs.empty() ? 0 : glyphs.size() - 1});
    return lines;
}
} // namespace

float TextMetrics::Advance(char32_t codepoint, float fontSize, bool bold)
{
    return static_cast<float>(Units(codepoint, bold)) / UNITS_PER_EM * fontSize;
}

// Adds up advances with no line breaking; a newline counts as 0, so the parts of a multi-line
// string are summed.
float TextMetrics::Width(std::string_view utf8, float fontSize, bool bold)
{
    float width = 0.0f;
    for (size_t i = 0; i < utf8.size();)
        width += Advance(NextCodepoint(utf8, i), fontSize, bold);
    return width;
}

TextLayout TextMetrics::Layout(const std::vector<TextRun>& runs, const UIRect& rect, const TextSettings& settings)
{
    TextLayout layout;
    const std::vector<Glyph> glyphs = Flatten(runs);
    if (glyphs.empty())
        return layout;
    const std::vector<LineSpan> spans = BreakLines(glyphs, rect.width, settings);

    for (const LineSpan& span : spans)
    {
        TextLine line;
        float maxSize = 0.0f;
        for (size_t i = span.begin; i < span.end; ++i)
            maxSize = std::max(maxSize, runs[glyphs[i].run].style.size);
        // An empty span has no glyph to take a size from, so the glyph noted by BreakLines
        // supplies it. Otherwise the largest size on the line sets its height.
        if (maxSize <= 0.0f)
            maxSize = runs[glyphs[std::min(span.sizeGlyph, glyphs.size() - 1)].run].style.size;
        // Trailing spaces stay in the pieces but are left out of the line's width, so they do not
        // shift centred or right-aligned text. A line of spaces has width 0.
        size_t visibleEnd = span.end;
        while (visibleEnd > span.begin && glyphs[visibleEnd - 1].codepoint == ' ')
            --visibleEnd;
        float x = 0.0f;
        for (size_t i = span.begin; i < span.end; ++i)
        {
            const Glyph& g = glyphs[i];
            // The empty check comes first so that glyphs[i - 1] is not read at the line's first
            // glyph, where i may be 0.
            if (line.pieces.empty() || glyphs[i - 1].run != g.run)
                line.pieces.push_back({TextRun{std::string(), runs[g.run].style}, x, 0.0f});
            TextLine::Piece& piece = line.pieces.back();
            piece.run.text.append(runs[g.run].text, g.begin, g.end - g.begin);
            piece.width += g.advance;
            x += g.advance;
            if (i + 1 == visibleEnd)
                line.width = x;
        }
        line.height = LineHeight(maxSize) * settings.lineSpacing;
        line.baseline = maxSize * ASCENT; // from the line's top for now
        layout.lines.push_back(std::move(line));
    }

    constexpr float SLACK = 1e-3f;
    float height = 0.0f;
    size_t kept = 0;
    for (const TextLine& line : layout.lines)
    {
        // Lines are kept or dropped whole, so a box lower than the first line keeps none. The
        // slack absorbs rounding in the summed heights.
        if (settings.truncate && height + line.height > rect.height + SLACK)
            break;
        height += line.height;
        ++kept;
    }
    layout.truncated = kept < layout.lines.size();
    layout.lines.resize(kept);
    layout.height = height;

    // y grows upwards. In a box 100 high at y 0, middle-aligned text of height 40 starts at 100 -
    // 60 * 0.5 = 70. Text taller than the box makes the free space negative, and middle alignment
    // then overflows equally at both ends.
    const float top = rect.y + rect.height - (rect.height - height) * VerticalFractionFromTop(settings.alignment);
    float y = top;
    for (TextLine& line : layout.lines)
    {
        layout.width = std::max(layout.width, line.width);
        line.x = rect.x + (rect.width - line.width) * HorizontalFraction(settings.alignment);
        // Pieces were placed from the line's start, so they are shifted once the aligned x is
        // known.
        for (TextLine::Piece& piece : line.pieces)
            piece.x += line.x;
        // Turns the stored distance below the line's top into a position in the rectangle's space;
        // `y` must still be this line's top.
        line.baseline = y - line.baseline;
        y -= line.height;
    }
    return layout;
}

bool TextMetrics::Fits(const std::vector<TextRun>& runs, Vector2 size, const TextSettings& settings)
{
    constexpr float SLACK = 1e-3f;
    TextSettings whole = settings;
    // A word too long for the box must show up as excess width instead of being split, and
    // untruncated lines must count towards the height; otherwise text that is cut would pass as
    // fitting.
    whole.breakLongWords = false;
    whole.truncate = false;
    const TextLayout layout = Layout(runs, {0.0f, 0.0f, size.x, size.y}, whole);
    return layout.width <= size.x + SLACK && layout.height <= size.y + SLACK;
}
} // namespace platform
