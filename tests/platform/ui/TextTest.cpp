/*
 * Checks text measuring, line layout, best-fit sizing and markup parsing against values worked out
 * by hand. RichText::Parse turns a string into styled runs, TextMetrics::Layout arranges the runs
 * in lines inside a rectangle, and the Text component is held to the same measurements. Expected
 * widths are summed from literal advances instead of being read back from TextMetrics, so a
 * changed font or advance table makes these tests fail. No test here builds an engine or a scene.
 */
#include "platform/ui/Text.h"

#include "platform/ui/RichText.h"
#include "platform/ui/TextMetrics.h"

#include <gtest/gtest.h>

using namespace platform;

namespace
{
// Advance widths of DejaVu Sans, in font units of 2048 to the em.
float Units(float units, float size)
{
    // The advances of "Hello" add up to 5191, so at size 20 the word is 5191 / 2048 * 20, about
    // 50.69 wide.
    return units / 2048.0f * size;
}

// Joins the pieces in order, so a test can compare a line's text however the layout divided it.
std::string LineText(const TextLine& line)
{
    std::string out;
    for (const auto& piece : line.pieces)
        out += piece.run.text;
    return out;
}

// Passing false keeps tags as literal characters, so layout tests get their text in the one style
// given.
std::vector<TextRun> Plain(const std::string& text, float size)
{
    TextStyle style;
    style.size = size;
    return RichText::Parse(text, style, false);
}
} // namespace

TEST(TextMeasure, UsesTheAdvancesOfTheDrawingFont)
{
    EXPECT_FLOAT_EQ(TextMetrics::Width("Hello", 20, false), Units(1540 + 1260 + 569 + 569 + 1253, 20));
    EXPECT_FLOAT_EQ(TextMetrics::Width("Hello", 20, true), Units(1714 + 1389 + 702 + 702 + 1407, 20));
    // The é takes two bytes in UTF-8 but adds one advance, 1260, the same as a plain e.
    EXPECT_FLOAT_EQ(TextMetrics::Width("José", 10, false), Units(604 + 1253 + 1067 + 1260, 10));
    EXPECT_FLOAT_EQ(TextMetrics::Width("王芳", 30, false), 60.0f) << "Han characters are one em wide";
    EXPECT_FLOAT_EQ(TextMetrics::Width("a\xff", 10, false), Units(1255 + 1229, 10)) << "a bad byte is a box";
    // These two bytes begin a three-byte sequence that never ends. They count as one box of 1229,
    // not as a box for each byte.
    EXPECT_FLOAT_EQ(TextMetrics::Width("\xe7\x8e", 10, false), Units(1229, 10)) << "a cut-off character";
    // At size 2048 a font unit is one unit of length, so the height is 1901 + 483 = 2384, which is
    // 1.164 em.
    EXPECT_FLOAT_EQ(TextMetrics::LineHeight(2048), 1901 + 483);
}

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndKeepsLineBreaks)
{
    TextSettings settings;
    // With truncation off, the number of lines depends on wrapping and line breaks, not on the
    // rectangle's height.
    settings.truncate = false;
    const float oneTwo = Units(1253 + 1298 + 1260 + 651 + 803 + 1675 + 1253, 20); // "one two"
    // The first two words take 8193 units, about 80.0 at size 20, and fit in 85. The space at the
    // break belongs to neither line and adds nothing to the width.
    TextLayout words = TextMetrics::Layout(Plain("one two three", 20), {0, 0, 85, 100}, settings);
    ASSERT_EQ(words.lines.size(), 2u);
    EXPECT_EQ(LineText(words.lines[0]), "one two");
    EXPECT_EQ(LineText(words.lines[1]), "three");
    EXPECT_FLOAT_EQ(words.lines[0].width, oneTwo);

    // There is no space to break at, so the word is split between characters. Joining the lines
    // must give the word back with nothing lost or repeated.
    TextLayout word = TextMetrics::Layout(Plain("abcdefghij", 20), {0, 0, 50, 100}, settings);
    std::string joined;
    for (const TextLine& line : word.lines)
    {
        EXPECT_LE(line.width, 50.0f);
        joined += LineText(line);
    }
    EXPECT_GT(word.lines.size(), 1u);
    EXPECT_EQ(joined, "abcdefghij");

    // Three line breaks make four lines: a, an empty one, b, and an empty one after the last
    // break. Empty lines count in full towards the height.
    TextLayout breaks = TextMetrics::Layout(Plain("a\n\nb\n", 20), {0, 0, 500, 500}, settings);
    ASSERT_EQ(breaks.lines.size(), 4u);
    EXPECT_EQ(LineText(breaks.lines[1]), "");
    EXPECT_FLOAT_EQ(breaks.height, 4 * TextMetrics::LineHeight(20));

    settings.wrap = false;
    TextLayout overflow = TextMetrics::Layout(Plain("one two three", 20), {0, 0, 85, 100}, settings);
    EXPECT_EQ(overflow.lines.size(), 1u);
}

TEST(TextLayout, AlignsLinesInTheRectangleAndCutsWhatDoesNotFit)
{
    TextSettings settings;
    settings.alignment = TextAnchor::MiddleCenter;
    const float width = Units(1253 + 1298 + 1260, 20); // "one"
    // The rectangle is centred on the origin, so a centred line starts at minus half its width:
    // 3811 / 2048 * 20 / 2 is about 18.6.
    TextLayout layout = TextMetrics::Layout(Plain("one", 20), {-100, -50, 200, 100}, settings);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_FLOAT_EQ(layout.lines[0].x, -width / 2);
    const float lineHeight = TextMetrics::LineHeight(20);
    // y grows upwards: the line's top is half a line height above the centre, and the baseline
    // lies one ascent below that top.
    EXPECT_FLOAT_EQ(layout.lines[0].baseline, lineHeight / 2 - 20 * TextMetrics::ASCENT);

    // Three lines, room for two.
    const UIRect twoLines{0, 0, 500, lineHeight * 2.5f};
    // The rectangle is 2.5 lines high, so the third line would fit only by half and is dropped
    // whole.
    settings.alignment = TextAnchor::UpperLeft;
    TextLayout cut = TextMetrics::Layout(Plain("a\nb\nc", 20), twoLines, settings);
    EXPECT_EQ(cut.lines.size(), 2u);
    EXPECT_TRUE(cut.truncated);
    settings.truncate = false;
    EXPECT_EQ(TextMetrics::Layout(Plain("a\nb\nc", 20), twoLines, settings).lines.size(), 3u);
}

// Sizes are whole numbers, rounded down to one that fits. For "WWWW" in 200 units, 200 * 2048 /
// 8100 is 50.57, which gives 50; a height of 30 allows 30 / 1.164 = 25.8, which gives 25.
TEST(TextLayout, BestFitChoosesTheLargestSizeThatFitsWithinItsBounds)
{
    struct Case
    {
        const char* text;
        Vector2 rect;
        int minSize, maxSize;
        int expected;
    };
    // "WWWW" is 8100/2048 em wide, so it fits 200 units up to size 50.
    const Case cases[] = {
        {"WWWW", {200, 100}, 10, 40, 40},   // the maximum caps it
        {"WWWW", {200, 100}, 10, 80, 50},   // the width decides
        {"WWWW", {200, 30}, 10, 80, 25},    // the height decides: one line is 1.164 em
        {"WWWW", {200, 100}, 60, 80, 60},   // nothing fits: the minimum
        {"WW WW", {100, 300}, 10, 100, 50}, // wrapped to two lines of "WW"
        {"", {10, 10}, 12, 30, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.rect.x) + "x" + std::to_string(c.rect.y));
        Text text;
        text.m_text = c.text;
        // No case expects 14, so a result of 14 can only mean that the fixed size was used.
        text.m_fontSize = 14;
        text.m_resizeTextForBestFit = true;
        text.m_resizeTextMinSize = c.minSize;
        text.m_resizeTextMaxSize = c.maxSize;
        EXPECT_EQ(text.ResolvedFontSize(c.rect), c.expected);
        text.m_resizeTextForBestFit = false;
        EXPECT_EQ(text.ResolvedFontSize(c.rect), 14);
    }
}

TEST(TextLayout, PreferredSizesIgnoreMarkup)
{
    Text text;
    text.m_fontSize = 20;
    text.m_text = "<b>Hello</b>";
    EXPECT_FLOAT_EQ(text.PreferredWidth(), TextMetrics::Width("Hello", 20, true));
    // The tags now count as ordinary characters and the regular advances apply, where before they
    // added no width and selected bold.
    text.m_richText = false;
    EXPECT_FLOAT_EQ(text.PreferredWidth(), TextMetrics::Width("<b>Hello</b>", 20, false));
}

TEST(RichTextMarkup, SplitsStyledRunsAndShowsUnpairedTagsAsText)
{
    TextStyle base;
    base.size = 20;
    TextStyle bold = base;
    bold.bold = true;
    TextStyle big = base;
    big.size = 30;
    TextStyle red = base;
    // The last two hex digits of #FF000080 are the alpha: 80 is 128, hence 128 / 255.
    red.color = Color{1, 0, 0, 128.0f / 255.0f};
    TextStyle boldItalic = bold;
    boldItalic.italic = true;

    struct Case
    {
        const char* markup;
        std::vector<std::pair<std::string, TextStyle>> runs;
    };
    // A tag without its partner, an unknown tag and an unknown colour all stay in the text as
    // typed, in one run of the base style.
    const Case cases[] = {
        {"a<b>bc</b>d", {{"a", base}, {"bc", bold}, {"d", base}}},
        {"<b>bc", {{"<b>bc", base}}}, // half-typed: not yet markup
        {"<size=30>big</size>", {{"big", big}}},
        {"<color=#FF000080>x</color>", {{"x", red}}},
        {"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", base}}},
        {"<b><i>x</i></b>", {{"x", boldItalic}}},
        {"<u>x</u> 1 < 2", {{"<u>x</u> 1 < 2", base}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.markup);
        const auto runs = RichText::Parse(c.markup, base, true);
        // Must stop the test on a mismatch, because the loop indexes both lists with one counter.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i)
        {
            EXPECT_EQ(runs[i].text, c.runs[i].first);
            EXPECT_EQ(runs[i].style, c.runs[i].second);
        }
    }
    EXPECT_EQ(RichText::Parse("a<b>b</b>", base, false).front().text, "a<b>b</b>");
    EXPECT_EQ(RichText::StripTags("<color=red>Level</color> <b>3</b>"), "Level 3");
    EXPECT_EQ(RichText::ParseColor("orange"), (Color{1, 0.647f, 0, 1}));
    EXPECT_EQ(RichText::ParseColor("#12"), std::nullopt);
}
