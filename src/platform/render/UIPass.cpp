/*
 * Turns UI draw commands into painter calls. Draw lets the toolkit's canvases go first, then sorts
 * the sources that want drawing, has each fill the shared command list and plays that list back
 * through DrawList. Rectangles end in Card, text in TextLine and sprites in a textured fan, after
 * their bottom-left UI coordinates are flipped to top-left target pixels. The text and image
 * caches are borrowed by reference and must outlive the pass.
 */
#include "UIPass.h"

#include "CanvasDrawing.h"
#include "ImageCache.h"
#include "ShapeOutline.h"
#include "TextCache.h"
#include "UIDrawSource.h"

#include <algorithm>

#include <cmath>
#include <sstream>

namespace platform
{
namespace
{
// A card's corners get a segment per few pixels of radius, from a bevel to a smooth quarter circle.
constexpr float CORNER_SEGMENTS_PER_PIXEL = 0.4f;
constexpr int MIN_CORNER_SEGMENTS = 2, MAX_CORNER_SEGMENTS = 12;
// A card's drop shadow: a quarter of its face's opacity, with a soft edge.
constexpr float CARD_SHADOW_ALPHA = 0.25f, CARD_SHADOW_FEATHER = 2.5f;
// Line boxes of the UI font (DejaVu): the line is 1.17 of the size, the ink from ascent to descent 1.164.
constexpr float LINE_HEIGHT = 1.17f, INK_HEIGHT = 1.164f;
// A text's drop shadow sits a little below it, never under a pixel and a half, at a third of its opacity.
constexpr float TEXT_SHADOW_DROP = 0.06f, MIN_TEXT_SHADOW_DROP = 1.5f, TEXT_SHADOW_ALPHA = 0.35f;
// A full radial fill is drawn in this many steps round the centre: smooth at the sizes the UI uses.
constexpr float RADIAL_FILL_STEPS = 48.0f;

FontFace FaceOf(bool bold, bool italic)
{
    if (bold)
        return italic ? FontFace::BOLD_ITALIC : FontFace::BOLD;
    return italic ? FontFace::ITALIC : FontFace::REGULAR;
}

// Splits at spaces so that no line is wider than `width` (a single long word keeps its own line).
std::vector<std::string> WrapLines(UIPass& pass, const std::string& text, int size, FontFace face, float width,
                                   bool wrap)
{
    // Words are added greedily, measuring the whole candidate line each time. Wrapping collapses
    // runs of spaces; unwrapped lines keep their text as it is. Blank paragraphs stay as empty
    // lines.
    std::vector<std::string> lines;
    std::stringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph, '\n'))
    {
        if (!wrap)
        {
            lines.push_back(paragraph);
            continue;
        }
        std::string line;
        std::stringstream words(paragraph);
        std::string word;
        while (words >> word)
        {
            std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && static_cast<float>(pass.MeasureText(candidate, size, face)) > width)
            {
                lines.push_back(line);
                line = word;
            }
            else
                line = candidate;
        }
        lines.push_back(line);
    }
    // Empty text yields no paragraph at all; one empty line keeps the result non-empty for callers
    // that count lines.
    if (lines.empty())
        lines.emplace_back();
    return lines;
}
} // namespace

UIPass::UIPass(TextCache& text, ImageCache& images) : m_text(text), m_images(images), m_labels(text)
{
}

PixelRect UIPass::ToTarget(const PixelRect& area, const Screen::Rect& rect)
{
    // The top edge in UI space, y + height, becomes the target y. In an area at (100, 50) sized
    // 400 by 800, a 50 by 30 rectangle at (10, 20) lands at (110, 800).
    return {area.x + rect.x, area.y + area.h - (rect.y + rect.height), rect.width, rect.height};
}

Vector2 UIPass::ToTarget(const PixelRect& area, Vector2 uiPoint)
{
    return {area.x + uiPoint.x, area.y + area.h - uiPoint.y};
}

void UIPass::Draw(Painter& painter, const PixelRect& area)
{
    m_commandsDrawn = 0;
    m_commandsDrawn += CanvasDrawing::Draw(*this, painter, area);

    // Sorting a copy leaves the registry in construction order, which the stable sort keeps for
    // sources of equal UIOrder.
    std::vector<UIDrawSource*> sources;
    for (UIDrawSource* s : UIDrawSource::All())
        if (s->IsUIDrawn())
            sources.push_back(s);
    std::stable_sort(sources.begin(), sources.end(),
                     [](const UIDrawSource* a, const UIDrawSource* b) { return a->UIOrder() < b->UIOrder(); });
    for (UIDrawSource* s : sources)
    {
        m_list.Clear();
        s->BuildUI(m_list);
        DrawList(painter, area, m_list);
    }
}

void UIPass::DrawList(Painter& painter, const PixelRect& area, const UIDrawList& list)
{
    // Each entry is already cut to the ones below it, so the top alone is the current clip and a
    // pop needs no recalculation.
    std::vector<PixelRect> clips;
    for (const UIDrawList::Command& c : list.Commands())
    {
        ++m_commandsDrawn;
        switch (c.type)
        {
        case UIDrawList::Type::RECT:
            DrawRect(painter, area, list.Rect(c.index));
            break;
        case UIDrawList::Type::TEXT:
            DrawText(painter, area, list.Text(c.index));
            break;
        case UIDrawList::Type::IMAGE:
            DrawImage(painter, area, list.Image(c.index));
            break;
        case UIDrawList::Type::PUSH_CLIP: {
            PixelRect r = ToTarget(area, list.Clip(c.index));
            if (!clips.empty())
            {
                // Nested clips show only what both allow.
                const PixelRect& outer = clips.back();
                float x0 = std::max(r.x, outer.x), y0 = std::max(r.y, outer.y);
                float x1 = std::min(r.Right(), outer.Right()), y1 = std::min(r.Bottom(), outer.Bottom());
                // Where the two don't meet, the size is held at zero: spans 0 to 100 and 150 to
                // 200 give a width of 0, not -50.
                r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
            clips.push_back(r);
            painter.SetClip(&clips.back());
            break;
        }
        case UIDrawList::Type::POP_CLIP:
            if (!clips.empty())
                clips.pop_back();
            painter.SetClip(clips.empty() ? &area : &clips.back());
            break;
        }
    }
    // A push left without its pop must not cut what is drawn next.
    if (!clips.empty())
        painter.SetClip(&area);
}

// Layers are painted back to front: shadow, outline, face. The outline is a larger filled box and
// not a ring, so a translucent face lets its colour show through.
void UIPass::Card(Painter& painter, const PixelRect& rect, const CardLook& look)
{
    if (rect.w <= 0.0f || rect.h <= 0.0f)
        return;
    float radius = std::clamp(look.radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    // A 10 pixel radius gets 4 + 2 = 6 segments, and from 25 pixels up the cap of 12 applies.
    // Radii of half a pixel or less get none.
    int segments = radius > 0.5f
                       ? std::clamp(static_cast<int>(radius * CORNER_SEGMENTS_PER_PIXEL) + MIN_CORNER_SEGMENTS,
                                    MIN_CORNER_SEGMENTS, MAX_CORNER_SEGMENTS)
                       : 0;
    std::vector<Vector2> outline;
    Vector2 centre(rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f);
    if (look.shadow > 0.0f)
    {
        // Target y grows downwards, so a positive offset drops the shadow below the card. A face
        // opacity of 0.8 gives it 0.2.
        ShapeOutline::RoundedBox(centre + Vector2(0.0f, look.shadow), {rect.w, rect.h}, radius, segments, outline);
        painter.FillConvex(outline, {0.0f, 0.0f, 0.0f, CARD_SHADOW_ALPHA * std::max(look.top.a, 0.0f)},
                           CARD_SHADOW_FEATHER);
    }
    float ow = colors::IsAuto(look.outline) ? 0.0f : look.outlineWidth;
    if (ow > 0.0f)
    {
        // Growing the radius by the outline width keeps the border equally thick round the
        // corners.
        ShapeOutline::RoundedBox(centre, {rect.w + ow * 2.0f, rect.h + ow * 2.0f}, radius + ow, segments, outline);
        painter.FillConvex(outline, look.outline, 1.0f);
    }
    ShapeOutline::RoundedBox(centre, {rect.w, rect.h}, radius, segments, outline);
    // The face gets a soft edge only when it is the outermost shape; over an outline, the outline
    // already has one.
    if (colors::IsAuto(look.bottom))
        painter.FillConvex(outline, look.top, ow > 0.0f ? 0.0f : 1.0f);
    else
        painter.FillConvexVertical(outline, look.top, look.bottom, ow > 0.0f ? 0.0f : 1.0f);
}

int UIPass::MeasureText(const std::string& utf8, int pixelSize, FontFace face)
{
    return m_text.Measure(utf8, pixelSize, face);
}

int UIPass::Ascent(int pixelSize, FontFace face)
{
    return m_text.Ascent(pixelSize, face);
}

float UIPass::TextLine(Painter& painter, const std::string& utf8, Vector2 leftBaseline, int pixelSize, FontFace face,
                       const Color& color)
{
    if (color.a <= 0.0f)
        return 0.0f;
    const TextCache::Line* line = m_text.Get(painter.Sdl(), utf8, pixelSize, face);
    if (!line)
        return 0.0f;
    // The ascent turns the baseline into the image's top edge. Rounding puts the image on whole
    // pixels, so its glyphs aren't blurred between them.
    float top = std::round(leftBaseline.y) - static_cast<float>(m_text.Ascent(pixelSize, face));
    PixelRect dst{std::round(leftBaseline.x), top, static_cast<float>(line->width), static_cast<float>(line->height)};
    painter.BlitTinted(line->texture, dst, color);
    return dst.w;
}

void UIPass::DrawRect(Painter& painter, const PixelRect& area, const UIRectCommand& c)
{
    // An x at or below FULL_SCREEN marks a rectangle that covers the whole area, and its other
    // coordinates are ignored.
    PixelRect r = c.rect.x <= UIDrawList::FULL_SCREEN ? area : ToTarget(area, c.rect);
    CardLook look;
    look.top = c.color;
    look.bottom = c.bottomColor;
    look.radius = c.cornerRadius;
    look.outline = c.outlineColor;
    look.outlineWidth = c.outlineWidth;
    look.shadow = c.shadow;
    Card(painter, r, look);
}

void UIPass::DrawText(Painter& painter, const PixelRect& area, const UITextCommand& c)
{
    PixelRect r = ToTarget(area, c.rect);
    int size = std::max(TextCache::MIN_SIZE, static_cast<int>(std::lround(c.size)));
    FontFace face = FaceOf(c.bold, false);
    std::vector<std::string> lines = WrapLines(*this, c.text, size, face, r.w, c.wrap);
    float lineHeight = std::round(static_cast<float>(size) * LINE_HEIGHT);
    // Three lines at size 20 make 3 * 23 = 69 pixels, since 23.4 rounds to 23; centred in a box
    // 100 high they start 15.5 down.
    float block = lineHeight * static_cast<float>(lines.size());
    float y = r.y;
    if (c.vertical == UIAlign::CENTER)
        y += (r.h - block) * 0.5f;
    else if (c.vertical == UIAlign::END)
        y += r.h - block;
    int ascent = Ascent(size, face);
    // Centre the glyphs' ink in each line box: DejaVu's ascent is about 0.93 of the size.
    float baselineInBox = (lineHeight - static_cast<float>(size) * INK_HEIGHT) * 0.5f + static_cast<float>(ascent);
    // A requested outline never rounds away: a width of 0.3 still gives one pixel. An AUTO colour
    // means no outline.
    int outline = c.outlineWidth > 0.0f && !colors::IsAuto(c.outlineColor)
                      ? std::max(1, static_cast<int>(std::lround(c.outlineWidth)))
                      : 0;
    for (const std::string& text : lines)
    {
        if (!text.empty())
        {
            float width = static_cast<float>(MeasureText(text, size, face));
            float x = r.x;
            if (c.horizontal == UIAlign::CENTER)
                x += (r.w - width) * 0.5f;
            else if (c.horizontal == UIAlign::END)
                x += r.w - width;
            Vector2 baseline(x, y + baselineInBox);
            // Shadow, outline and text are drawn in this order so that each covers the last. At
            // size 20 the drop is the minimum 1.5, as 1.2 falls below it; at size 50 it is 3.
            if (c.shadow)
                TextLine(painter, text,
                         baseline + Vector2(0.0f, std::max(MIN_TEXT_SHADOW_DROP, c.size * TEXT_SHADOW_DROP)), size,
                         face, {0.0f, 0.0f, 0.0f, TEXT_SHADOW_ALPHA * c.color.a});
            if (outline > 0)
                if (const TextCache::Line* ring = m_text.Get(painter.Sdl(), text, size, face, outline))
                {
                    PixelRect dst{std::round(baseline.x) - static_cast<float>(outline),
                                  std::round(baseline.y) - static_cast<float>(ascent + outline),
                                  static_cast<float>(ring->width), static_cast<float>(ring->height)};
                    painter.BlitTinted(ring->texture, dst, c.outlineColor);
                }
            TextLine(painter, text, baseline, size, face, c.color);
        }
        y += lineHeight;
    }
}

void UIPass::DrawImage(Painter& painter, const PixelRect& area, const UIImageCommand& c)
{
    PixelRect r = ToTarget(area, c.rect);
    const ImageCache::Image* image = m_images.Get(painter.Sdl(), c.sprite, std::max(r.w, r.h));
    if (image && c.preserveAspect && image->width > 0 && image->height > 0)
    {
        float aspect = static_cast<float>(image->width) / static_cast<float>(image->height);
        // The sprite shrinks along the side with room to spare and is centred there: aspect 2 in a
        // 300 by 100 box gives 200 by 100, 50 pixels in.
        if (r.w / r.h > aspect)
        {
            float w = r.h * aspect;
            r = {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
        }
        else
        {
            float h = r.w / aspect;
            r = {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
        }
    }
    // Without an image, a card in the tint colour takes the sprite's place; a partial fill goes on
    // to the fan with a null texture.
    if (!image)
    {
        CardLook look;
        look.top = c.tint;
        look.radius = c.cornerRadius;
        if (c.fill == UIFillMethod::NONE || c.fillAmount >= 1.0f)
        {
            Card(painter, r, look);
            return;
        }
    }
    float amount = std::clamp(c.fillAmount, 0.0f, 1.0f);
    if (c.fill != UIFillMethod::NONE && amount <= 0.0f)
        return;
    // The same points serve as texture coordinates and, scaled by the rectangle, as positions, so
    // a partial fill uncovers the sprite and doesn't squeeze it.
    std::vector<Vector2> uv;
    switch (c.fill)
    {
    case UIFillMethod::HORIZONTAL:
        uv = {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
        break;
    case UIFillMethod::VERTICAL:
        // Here v runs downwards, so the fill rises from the bottom: an amount of 0.25 covers v
        // from 0.75 to 1.
        uv = {{0, 1 - amount}, {1, 1 - amount}, {1, 1}, {0, 1}};
        break;
    case UIFillMethod::RADIAL: {
        // A clockwise sweep from the top, as a fan of small steps round the centre, clipped to the square.
        uv.push_back({0.5f, 0.5f});
        // Half a fill takes 24 steps: the centre plus 25 rim points, from -90 to 90 degrees, which
        // is clockwise because y grows downwards.
        int steps = std::max(2, static_cast<int>(std::ceil(amount * RADIAL_FILL_STEPS)));
        for (int i = 0; i <= steps; ++i)
        {
            float a = -math::PI * 0.5f + amount * 2.0f * math::PI * static_cast<float>(i) / static_cast<float>(steps);
            Vector2 d(std::cos(a), std::sin(a));
            // Stretches the unit direction to the edge of the square: at 45 degrees t is about
            // 0.707, which lands on a corner.
            float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
            uv.push_back(Vector2(0.5f) + d * t);
        }
        break;
    }
    case UIFillMethod::NONE:
    default:
        uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        break;
    }
    std::vector<Vector2> points;
    points.reserve(uv.size());
    for (Vector2 t : uv)
        points.push_back({r.x + t.x * r.w, r.y + t.y * r.h});
    painter.TexturedFan(image ? image->texture : nullptr, points, uv, c.tint);
}
} // namespace platform
