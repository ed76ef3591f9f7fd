/*
 * Records UI drawing as an ordered list of small commands, each holding a type and an index into
 * the array for that type. The composite calls, such as buttons and panels, only break down into
 * rectangles and text, so whatever reads the list needs no knowledge of them. Order is
 * significant: later commands lie over earlier ones, and clips apply to the commands between push
 * and pop. Clear() starts the list afresh.
 */
#include "UIDrawList.h"

#include <algorithm>

namespace platform
{
using colors::Shade;
using colors::WithAlpha;

namespace
{
// A button under the pointer lights up, a pressed one darkens, by the same step.
constexpr float STATE_SHADE = 0.12f;
// A disabled button is its colour's brightness mixed with the disabled grey, its label faded.
constexpr Color DISABLED_LABEL{0.85f, 0.85f, 0.85f, 1.0f};
constexpr float DISABLED_LABEL_MIX = 0.6f, DISABLED_LABEL_ALPHA = 0.8f;
// The lip under a button's face: a share of its height, kept thick enough to see and thin enough for big buttons.
constexpr float LIP_SHARE = 0.09f, MIN_LIP = 3.0f, MAX_LIP = 8.0f;
} // namespace

void UIDrawList::AddRect(const UIRectCommand& rect)
{
    // The size before the push is the index the new element will get, so the command has to be
    // recorded first.
    m_commands.push_back({Type::RECT, m_rects.size()});
    m_rects.push_back(rect);
}

void UIDrawList::AddRect(const Screen::Rect& rect, const Color& color, float cornerRadius)
{
    UIRectCommand c;
    c.rect = rect;
    c.color = color;
    c.cornerRadius = cornerRadius;
    AddRect(c);
}

void UIDrawList::AddText(const UITextCommand& text)
{
    m_commands.push_back({Type::TEXT, m_texts.size()});
    m_texts.push_back(text);
}

void UIDrawList::AddText(const std::string& text, const Screen::Rect& rect, float size, const Color& color,
                         UIAlign horizontal, UIAlign vertical)
{
    UITextCommand c;
    c.text = text;
    c.rect = rect;
    c.size = size;
    c.color = color;
    c.horizontal = horizontal;
    c.vertical = vertical;
    AddText(c);
}

void UIDrawList::AddImage(const UIImageCommand& image)
{
    m_commands.push_back({Type::IMAGE, m_images.size()});
    m_images.push_back(image);
}

void UIDrawList::AddButton(const Screen::Rect& rect, const std::string& label, UIButtonState state, const Color& color,
                           const Color& labelColor, float labelSize)
{
    Color face = color;
    Color text = labelColor;
    if (state == UIButtonState::HIGHLIGHTED)
        face = Shade(color, STATE_SHADE);
    else if (state == UIButtonState::PRESSED)
        face = Shade(color, -STATE_SHADE);
    else if (state == UIButtonState::DISABLED)
    {
        // The face keeps half of its own brightness, so light and dark buttons still differ when
        // disabled. The original alpha is carried through.
        float grey = colors::Brightness(color);
        face = colors::Mix({grey, grey, grey, color.a}, WithAlpha(colors::DISABLED_GREY, color.a), 0.5f);
        text =
            WithAlpha(colors::Mix(labelColor, DISABLED_LABEL, DISABLED_LABEL_MIX), labelColor.a * DISABLED_LABEL_ALPHA);
    }
    // Heights 20, 60 and 100 give lips of 3, 5.4 and 8 pixels.
    float lip = std::clamp(rect.height * LIP_SHARE, MIN_LIP, MAX_LIP);
    // A pressed face drops by 70% of the lip, leaving a thin strip visible below it. At height 60
    // it moves down 3.78 of 5.4 pixels.
    float sink = state == UIButtonState::PRESSED ? lip * 0.7f : 0.0f;
    float radius = std::min(rect.height * 0.3f, 22.0f);

    UIRectCommand base;
    // The base stops 0.3 lip short of the top, so an unpressed face, which reaches the full
    // height, covers its upper edge.
    base.rect = {rect.x, rect.y, rect.width, rect.height - lip * 0.3f};
    base.color = Shade(face, -0.32f);
    base.cornerRadius = radius;
    base.outlineColor = Shade(face, -0.62f);
    base.outlineWidth = 2.0f;
    base.shadow = state == UIButtonState::PRESSED ? 1.5f : 4.0f;
    AddRect(base);

    UIRectCommand top;
    top.rect = {rect.x + 1.0f, rect.y + lip - sink, rect.width - 2.0f, rect.height - lip};
    top.color = Shade(face, 0.1f);
    top.bottomColor = Shade(face, -0.06f);
    top.cornerRadius = radius;
    AddRect(top);

    UIRectCommand gloss;
    float inset = std::min(rect.height * 0.12f, 8.0f);
    // Y grows upwards, so this band runs from 52% to 92% of the face's height, in its upper half.
    // Being placed from top.rect, it sinks with a pressed face.
    gloss.rect = {top.rect.x + inset, top.rect.y + top.rect.height * 0.52f, top.rect.width - inset * 2.0f,
                  top.rect.height * 0.4f};
    gloss.color = WithAlpha(Color::White(), 0.22f * face.a);
    gloss.cornerRadius = radius * 0.7f;
    AddRect(gloss);

    if (!label.empty())
    {
        UITextCommand t;
        t.text = label;
        t.rect = top.rect;
        // A labelSize of zero or less means automatic: at height 60 the face is 54.6 high and the
        // text about 25 pixels, never below 12.
        t.size = labelSize > 0.0f ? labelSize : std::max(12.0f, top.rect.height * 0.46f);
        t.color = text;
        t.bold = true;
        t.outlineColor = WithAlpha(Shade(face, -0.55f), text.a);
        t.outlineWidth = std::max(1.0f, t.size * 0.07f);
        AddText(t);
    }
}

void UIDrawList::AddPanel(const Screen::Rect& rect, const Color& color, float cornerRadius)
{
    UIRectCommand panel;
    panel.rect = rect;
    panel.color = Shade(color, 0.06f);
    panel.bottomColor = Shade(color, -0.08f);
    panel.cornerRadius = cornerRadius;
    panel.outlineColor = Shade(color, -0.55f);
    panel.outlineWidth = 3.0f;
    panel.shadow = 8.0f;
    AddRect(panel);
    UIRectCommand inner;
    // The inner line's radius shrinks by the same inset, keeping its curve parallel to the card's
    // edge. A radius of 24 gives an inset of 10.8 and an inner radius of 13.2.
    float inset = std::min(cornerRadius * 0.45f, 12.0f);
    inner.rect = {rect.x + inset, rect.y + inset, rect.width - inset * 2.0f, rect.height - inset * 2.0f};
    // The fill has zero alpha, so this rectangle contributes only its outline.
    inner.color = WithAlpha(Shade(color, 0.35f), 0.0f);
    inner.outlineColor = WithAlpha(Shade(color, 0.45f), 0.6f * color.a);
    inner.outlineWidth = 2.0f;
    inner.cornerRadius = std::max(cornerRadius - inset, 2.0f);
    AddRect(inner);
}

void UIDrawList::AddDim(float alpha)
{
    // The rectangle has no width or height; FULL_SCREEN in x and y is what marks it as covering
    // the screen.
    AddRect({FULL_SCREEN, FULL_SCREEN, 0.0f, 0.0f}, {0.02f, 0.03f, 0.06f, std::clamp(alpha, 0.0f, 1.0f)});
}

void UIDrawList::PushClip(const Screen::Rect& rect)
{
    m_commands.push_back({Type::PUSH_CLIP, m_clips.size()});
    // PopClip() leaves this array alone, so the index stays valid for readers until Clear().
    m_clips.push_back(rect);
}

void UIDrawList::PopClip()
{
    // A pop refers to no stored rectangle, so its index of 0 has no meaning. Calls must be paired
    // with PushClip() by the caller, as nothing here counts them.
    m_commands.push_back({Type::POP_CLIP, 0});
}

void UIDrawList::Clear()
{
    // Commands and their arrays are emptied together, since a surviving command would index into
    // an empty array. The vectors keep their capacity for the next fill.
    m_commands.clear();
    m_rects.clear();
    m_texts.clear();
    m_images.clear();
    m_clips.clear();
}
} // namespace platform
