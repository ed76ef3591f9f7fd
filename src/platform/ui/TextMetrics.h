#pragma once

#include "RichText.h"
#include "TextAnchor.h"
#include "UIRect.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform
{
// A laid-out line: its runs with their left edges, in the rectangle's own space (y up).
struct TextLine
{
    struct Piece
    {
        TextRun run;
        float x = 0.0f; // left edge
        float width = 0.0f;
    };
    std::vector<Piece> pieces;
    float x = 0.0f;        // left edge of the line
    float baseline = 0.0f; // y of the baseline
    float width = 0.0f;    // trailing spaces not counted
    float height = 0.0f;   // line advance
};

struct TextLayout
{
    std::vector<TextLine> lines;
    float width = 0.0f;     // the widest line
    float height = 0.0f;    // the lines' advances together
    bool truncated = false; // lines were dropped because they did not fit
};

struct TextSettings
{
    float lineSpacing = 1.0f;
    bool wrap = true;           // break lines to the rectangle's width
    bool breakLongWords = true; // a word wider than a line is split between letters
    bool truncate = true;       // drop lines that do not fit the rectangle's height
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// Measures and lays out UI text with the advance widths and line height of DejaVu Sans, the font the renderer
// draws with, so text lays out the same with or without a window. Kerning is ignored.
class TextMetrics
{
  public:
    static constexpr float ASCENT = 1901.0f / 2048.0f; // of the font size
    static constexpr float DESCENT = 483.0f / 2048.0f;

    static float LineHeight(float fontSize)
    {
        return fontSize * (ASCENT + DESCENT);
    }
    // Horizontal advance of one character.
    static float Advance(char32_t codepoint, float fontSize, bool bold);
    // Width of a single line of UTF-8 text (line breaks are not interpreted).
    static float Width(std::string_view utf8, float fontSize, bool bold);
    // Lays the runs out in `rect`.
    static TextLayout Layout(const std::vector<TextRun>& runs, const UIRect& rect, const TextSettings& settings);
    // Whether the runs fit `size` whole: no line wider, no lines beyond the height.
    static bool Fits(const std::vector<TextRun>& runs, Vector2 size, const TextSettings& settings);
};
} // namespace platform
