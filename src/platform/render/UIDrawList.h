#pragma once

#include "ColorOps.h"

#include "platform/input/Input.h"

#include <string>
#include <vector>

namespace platform
{
enum class UIAlign
{
    START, // left, or top
    CENTER,
    END // right, or bottom
};

enum class UIFillMethod
{
    NONE,
    HORIZONTAL, // grows from the left
    VERTICAL,   // grows from the bottom
    RADIAL      // sweeps clockwise from the top
};

enum class UIButtonState
{
    NORMAL,
    HIGHLIGHTED,
    PRESSED,
    DISABLED
};

// Rectangles are screen pixels with the origin at the bottom left, as Input and RectTransform use them.
struct UIRectCommand
{
    Screen::Rect rect;
    Color color = Color::White();
    Color bottomColor = colors::AUTO; // set for a vertical gradient
    float cornerRadius = 0.0f;
    Color outlineColor = colors::AUTO;
    float outlineWidth = 0.0f;
    float shadow = 0.0f; // drop-shadow offset in pixels; 0 for none
};

struct UITextCommand
{
    std::string text; // UTF-8; '\n' breaks lines
    Screen::Rect rect;
    float size = 24.0f; // pixels
    Color color = Color::White();
    UIAlign horizontal = UIAlign::CENTER;
    UIAlign vertical = UIAlign::CENTER;
    bool bold = false;
    bool wrap = false;
    Color outlineColor = colors::AUTO;
    float outlineWidth = 0.0f; // pixels
    bool shadow = false;
};

struct UIImageCommand
{
    std::string sprite; // resource path of a PNG ("Sprites/Star" -> Resources/Sprites/Star.png); empty for colour
    Screen::Rect rect;
    Color tint = Color::White();
    UIFillMethod fill = UIFillMethod::NONE;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    float cornerRadius = 0.0f; // plain colour images only
};

// The UI of one frame as a list of drawing commands, filled by UI components and drawn in order over the world.
class UIDrawList
{
  public:
    enum class Type
    {
        RECT,
        TEXT,
        IMAGE,
        PUSH_CLIP,
        POP_CLIP
    };
    struct Command
    {
        Type type;
        size_t index;
    };

    void AddRect(const UIRectCommand& rect);
    void AddRect(const Screen::Rect& rect, const Color& color, float cornerRadius = 0.0f);
    void AddText(const UITextCommand& text);
    void AddText(const std::string& text, const Screen::Rect& rect, float size, const Color& color,
                 UIAlign horizontal = UIAlign::CENTER, UIAlign vertical = UIAlign::CENTER);
    void AddImage(const UIImageCommand& image);
    // A candy-style button: a darker lip under a lit face, the label on top; pressed buttons sink into the lip,
    // disabled ones turn grey.
    void AddButton(const Screen::Rect& rect, const std::string& label, UIButtonState state, const Color& color,
                   const Color& labelColor = Color::White(), float labelSize = 0.0f);
    // A pop-up panel: a rounded card with an outline and a soft shadow.
    void AddPanel(const Screen::Rect& rect, const Color& color, float cornerRadius = 24.0f);
    // Darkens everything drawn before it (behind a pop-up).
    void AddDim(float alpha = 0.55f);
    // Commands until the matching PopClip draw only inside the rectangle.
    void PushClip(const Screen::Rect& rect);
    void PopClip();

    void Clear();
    const std::vector<Command>& Commands() const
    {
        return m_commands;
    }
    const UIRectCommand& Rect(size_t index) const
    {
        return m_rects[index];
    }
    const UITextCommand& Text(size_t index) const
    {
        return m_texts[index];
    }
    const UIImageCommand& Image(size_t index) const
    {
        return m_images[index];
    }
    const Screen::Rect& Clip(size_t index) const
    {
        return m_clips[index];
    }

    // Screen-covering rectangle used by AddDim; drawn over the whole game area.
    static constexpr float FULL_SCREEN = -1.0e6f;

  private:
    std::vector<Command> m_commands;
    std::vector<UIRectCommand> m_rects;
    std::vector<UITextCommand> m_texts;
    std::vector<UIImageCommand> m_images;
    std::vector<Screen::Rect> m_clips;
};
} // namespace platform
