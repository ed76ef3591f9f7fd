#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace VXGameplay
{
// Types a message into a UI text one character at a time, with a talk blip on every second character, and
// calls back when the whole message shows. A one-letter rich-text span such as a bold run appears in one step,
// so half-typed markup is never seen.
class TextWriter final : public platform::Component
{
  public:
    using Callback = std::function<void()>;

    float m_letterPause = 0.015f; // seconds of scaled time between characters
    std::string m_message;
    platform::Weak<platform::Text> m_textComp; // the text on this node when not set
    bool m_sound = false; // the blip sounds on the character where this is set; flips at every character

    // Stops any typing of this writer, empties the text, stores the message and starts typing it.
    // An empty message calls back at once.
    void SetText(const std::string& text, Callback callback = {});
    // Stops typing and shows the whole message; the interrupted typing's callback is not called.
    void FinishMessage();
    // Empties the text; typing, if running, goes on from its next character.
    void ClearMessage();

    // The message split into characters (code points, as UTF-8); a byte that is not UTF-8 counts as one.
    static std::vector<std::string> SplitCharacters(const std::string& text);

  protected:
    void Awake() override;     // takes the text on its own node
    void OnDisable() override; // typing stops with the writer

  private:
    platform::Routine Typing(std::vector<std::string> characters, Callback callback);
    // With rich text on and a one-letter tag opening at i, the index of the closing tag's last character.
    static int SpanEnd(const std::vector<std::string>& characters, size_t i);
    void Append(const std::string& characters);
};
} // namespace VXGameplay
