/*
 * Connects a label's fields to the text layout code: Runs turns the string into styled runs,
 * Settings gathers the layout options, and both go to TextMetrics. Drawing and fit checks first
 * resolve the font size, which may mean laying the text out several times, while the preferred
 * sizes use the set size directly.
 */
#include "Text.h"

#include "RectTransform.h"

#include <algorithm>

#include <limits>

namespace platform
{
Text::Text()
{
    // Stock text is a dark grey (50 of 255), softer than black on light panels.
    m_color = {0.196f, 0.196f, 0.196f, 1.0f};
}

// The size is a parameter so that best fit can try several. It sets the base style, so text inside
// a size tag keeps the tag's own size.
std::vector<TextRun> Text::Runs(float fontSize) const
{
    TextStyle base;
    base.size = fontSize;
    base.bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldAndItalic;
    base.italic = m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldAndItalic;
    return RichText::Parse(m_text, base, m_richText);
}

TextSettings Text::Settings() const
{
    TextSettings settings;
    settings.lineSpacing = m_lineSpacing;
    settings.wrap = m_horizontalOverflow == HorizontalWrapMode::Wrap;
    settings.truncate = m_verticalOverflow == VerticalWrapMode::Truncate;
    settings.alignment = m_alignment;
    return settings;
}

int Text::ResolvedFontSize(Vector2 rectSize) const
{
    if (!m_resizeTextForBestFit)
        return m_fontSize;
    // Guards against odd field values: the minimum is at least 1 and the maximum no less than the
    // minimum.
    const int low = std::max(m_resizeTextMinSize, 1);
    const int high = std::max(m_resizeTextMaxSize, low);
    const TextSettings settings = Settings();
    // Fitting only gets harder as the size grows, so the largest fitting size can be searched for.
    int lo = low, hi = high;
    if (!TextMetrics::Fits(Runs(static_cast<float>(lo)), rectSize, settings))
        return low;
    while (lo < hi)
    {
        // Rounds up so that `lo = mid` makes progress: with 10 and 11 left, rounding down would
        // try 10 forever. From 10 to 40 with 18 the largest fit, it tries 25, 17, 21, 19 and 18.
        const int mid = lo + (hi - lo + 1) / 2;
        if (TextMetrics::Fits(Runs(static_cast<float>(mid)), rectSize, settings))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

int Text::ResolvedFontSize() const
{
    RectTransform* rect = GetRectTransform();
    return ResolvedFontSize(rect ? rect->Size() : Vector2(0.0f));
}

float Text::PreferredWidth() const
{
    TextSettings settings = Settings();
    settings.wrap = false;
    // The rectangle passed has no height, so truncation would drop the lines before they were
    // measured.
    settings.truncate = false;
    return TextMetrics::Layout(Runs(static_cast<float>(m_fontSize)), {0, 0, 0, 0}, settings).width;
}

float Text::PreferredHeight(float width) const
{
    TextSettings settings = Settings();
    settings.truncate = false;
    return TextMetrics::Layout(Runs(static_cast<float>(m_fontSize)), {0, 0, width, 0}, settings).height;
}

bool Text::FitsWhole(Vector2 rectSize) const
{
    return TextMetrics::Fits(Runs(static_cast<float>(ResolvedFontSize(rectSize))), rectSize, Settings());
}

TextLayout Text::LayoutIn(const UIRect& rect) const
{
    const int size = ResolvedFontSize(rect.Size());
    return TextMetrics::Layout(Runs(static_cast<float>(size)), rect, Settings());
}

TextLayout Text::GetLayout() const
{
    RectTransform* rect = GetRectTransform();
    // Without a RectTransform there is no box to lay out in, so the layout is empty.
    return rect ? LayoutIn(rect->LocalRect()) : TextLayout{};
}

PLATFORM_COMPONENT(Text, inherits<Graphic>(), FIELD(m_text), FIELD(m_font), FIELD(m_fontSize), FIELD(m_fontStyle),
                   FIELD(m_lineSpacing), FIELD(m_alignment), FIELD(m_richText), FIELD(m_horizontalOverflow),
                   FIELD(m_verticalOverflow), FIELD(m_resizeTextForBestFit), FIELD(m_resizeTextMinSize),
                   FIELD(m_resizeTextMaxSize));
} // namespace platform
