#pragma once

#include "Painter.h"

namespace platform
{
class UIPass;
class Image;
class Text;
struct UIDrawItem;

// Draws the UI toolkit's graphics, bottom first: images (sprites, built-in sprites, plain or rounded colour
// blocks, filled bars and radial timers), texts in DejaVu Sans, Shadow and Outline effects, and buttons.
// An image that is a control's target graphic and names no sprite (or "Builtin/Button") is drawn as a raised
// candy button: it sinks into its lip while pressed and turns flat grey while disabled.
class CanvasDrawing
{
  public:
    // Returns the number of graphics drawn.
    static int Draw(UIPass& pass, Painter& painter, const PixelRect& area);

    static void DrawImage(UIPass& pass, Painter& painter, const PixelRect& area, const Image& image,
                          const UIDrawItem& item);
    static void DrawText(UIPass& pass, Painter& painter, const PixelRect& area, const Text& text,
                         const UIDrawItem& item);
};
} // namespace platform
