#pragma once

#include "DrawCache.h"
#include "FontLocator.h"
#include "LabelCache.h"
#include "Painter.h"
#include "UIDrawList.h"

#include <string>

namespace platform
{
class TextCache;
class ImageCache;

// Draws the UI over the world: the UI toolkit's canvases (through CanvasDrawing), then every UIDrawSource's
// commands. Also the drawing primitives both use: rounded cards, text lines, sprites.
class UIPass
{
  public:
    UIPass(TextCache& text, ImageCache& images);

    // `area` is the game area in target pixels; UI coordinates are pixels of it with the origin at the bottom left.
    void Draw(Painter& painter, const PixelRect& area);
    void DrawList(Painter& painter, const PixelRect& area, const UIDrawList& list);
    int CommandsDrawn() const
    {
        return m_commandsDrawn;
    }

    // A UI rectangle (origin bottom left) in target pixels (origin top left).
    static PixelRect ToTarget(const PixelRect& area, const Screen::Rect& rect);
    static Vector2 ToTarget(const PixelRect& area, Vector2 uiPoint);

    struct CardLook
    {
        Color top = Color::White();
        Color bottom = colors::AUTO; // gradient to this at the bottom; AUTO for flat
        float radius = 0.0f;
        Color outline = colors::AUTO;
        float outlineWidth = 0.0f;
        float shadow = 0.0f; // drop-shadow offset, pixels
    };
    // A rounded rectangle in target pixels.
    void Card(Painter& painter, const PixelRect& rect, const CardLook& look);
    // One line of text with its left end on a baseline point (target pixels). Returns the width drawn.
    float TextLine(Painter& painter, const std::string& utf8, Vector2 leftBaseline, int pixelSize, FontFace face,
                   const Color& color);
    int MeasureText(const std::string& utf8, int pixelSize, FontFace face);
    int Ascent(int pixelSize, FontFace face);
    TextCache& Text()
    {
        return m_text;
    }
    LabelCache& Labels()
    {
        return m_labels;
    }
    DrawCache& Cache()
    {
        return m_cache;
    }
    // Ages the cached images; call once a frame after drawing.
    void EndFrame()
    {
        m_labels.EndFrame();
        m_cache.EndFrame();
    }
    void Release()
    {
        m_labels.Release();
        m_cache.Release();
    }
    ImageCache& Images()
    {
        return m_images;
    }

  private:
    void DrawRect(Painter& painter, const PixelRect& area, const UIRectCommand& c);
    void DrawText(Painter& painter, const PixelRect& area, const UITextCommand& c);
    void DrawImage(Painter& painter, const PixelRect& area, const UIImageCommand& c);

    TextCache& m_text;
    ImageCache& m_images;
    LabelCache m_labels;
    DrawCache m_cache;
    UIDrawList m_list;
    int m_commandsDrawn = 0;
};
} // namespace platform
