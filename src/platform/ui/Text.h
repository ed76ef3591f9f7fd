#pragma once

#include "Graphic.h"
#include "TextAnchor.h"
#include "TextMetrics.h"

#include "platform/data/ComponentRegistry.h"

#include <string>

namespace platform
{
// A UI text label. With best fit on, the font size is the largest whole size from `m_resizeTextMinSize` to
// `m_resizeTextMaxSize` at which the text fits the rectangle whole (the minimum when none does).
class Text final : public Graphic
{
  public:
    enum class HorizontalWrapMode
    {
        Wrap,
        Overflow
    };
    enum class VerticalWrapMode
    {
        Truncate,
        Overflow
    };
    enum class FontStyle
    {
        Normal,
        Bold,
        Italic,
        BoldAndItalic
    };

    Text();

    std::string m_text;
    std::string m_font = "DejaVuSans";
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    float m_lineSpacing = 1.0f;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_richText = true;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    bool m_resizeTextForBestFit = false;
    int m_resizeTextMinSize = 10;
    int m_resizeTextMaxSize = 40;

    const std::string& GetText() const
    {
        return m_text;
    }
    void SetText(std::string text)
    {
        m_text = std::move(text);
    }
    bool SupportsRichText() const
    {
        return m_richText;
    }

    // The size the text is drawn at in a rectangle of this size (canvas units).
    int ResolvedFontSize(Vector2 rectSize) const;
    int ResolvedFontSize() const; // in the current rectangle
    // Size hints at `m_fontSize`, ignoring best fit: the widest line unwrapped, and the height when wrapped to
    // `width` (unwrapped when wrapping is off).
    float PreferredWidth() const;
    float PreferredHeight(float width) const;
    // Whether the text, at the size it is drawn at, fits a rectangle of this size whole: no line wider, no line
    // beyond its height, no word split between letters.
    bool FitsWhole(Vector2 rectSize) const;
    // Lines and runs to draw, in the rectangle's own space.
    TextLayout LayoutIn(const UIRect& rect) const;
    TextLayout GetLayout() const; // in the current rectangle

  private:
    std::vector<TextRun> Runs(float fontSize) const;
    TextSettings Settings() const;
};
PLATFORM_ENUM(Text::HorizontalWrapMode,
              {{"Wrap", Text::HorizontalWrapMode::Wrap}, {"Overflow", Text::HorizontalWrapMode::Overflow}})
PLATFORM_ENUM(Text::VerticalWrapMode,
              {{"Truncate", Text::VerticalWrapMode::Truncate}, {"Overflow", Text::VerticalWrapMode::Overflow}})
PLATFORM_ENUM(Text::FontStyle, {{"Normal", Text::FontStyle::Normal},
                                {"Bold", Text::FontStyle::Bold},
                                {"Italic", Text::FontStyle::Italic},
                                {"BoldAndItalic", Text::FontStyle::BoldAndItalic}})
} // namespace platform
