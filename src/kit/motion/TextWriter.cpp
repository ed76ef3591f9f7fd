/*
 * Reveals a message step by step in a UI text by means of a coroutine. SetText stops any earlier
 * typing, splits the message into characters and starts Typing, which appends one character or one
 * whole tagged span, then waits m_letterPause. FinishMessage and OnDisable cut that coroutine
 * short, so its callback does not run.
 */
#include "TextWriter.h"

#include "TalkBlip.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
namespace
{
// Length of the UTF-8 sequence that starts with `lead` and is whole in `text` from `at`; 1 when it is not UTF-8.
size_t SequenceLength(const std::string& text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The high bits of the first byte give the length: 0xC3 shifted right by 5 is 6, so two bytes.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (at + length > text.size())
        return 1;
    // Every following byte must have the form 10xxxxxx; otherwise the first byte stands alone and
    // splitting resumes right after it.
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80)
            return 1;
    return length;
}
} // namespace

std::vector<std::string> TextWriter::SplitCharacters(const std::string& text)
{
    std::vector<std::string> characters;
    for (size_t at = 0; at < text.size();)
    {
        size_t length = SequenceLength(text, at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

void TextWriter::Awake()
{
    if (!m_textComp)
        m_textComp = GetComponent<platform::Text>();
}

void TextWriter::OnDisable()
{
    StopAllRoutines();
}

void TextWriter::SetText(const std::string& text, Callback callback)
{
    StopAllRoutines();
    ClearMessage();
    m_message = text;
    StartRoutine(Typing(SplitCharacters(text), std::move(callback)));
}

void TextWriter::FinishMessage()
{
    // Must stop first, or the coroutine would go on appending characters after the full message.
    StopAllRoutines();
    if (platform::Text* display = m_textComp.Get())
        display->SetText(m_message);
}

void TextWriter::ClearMessage()
{
    if (platform::Text* display = m_textComp.Get())
        display->SetText(std::string());
}

void TextWriter::Append(const std::string& characters)
{
    platform::Text* display = m_textComp.Get();
    if (!display)
        return;
    // Read back each time, so a text emptied meanwhile is typed on from where the message stands.
    display->SetText(display->GetText() + characters);
}

int TextWriter::SpanEnd(const std::vector<std::string>& characters, size_t i)
{
    const size_t count = characters.size();
    if (characters[i] != "<" || i + 2 >= count || characters[i + 2] != ">")
        return -1;
    const std::string& letter = characters[i + 1];
    // Finds the first closing tag with the same letter. In "<b>Hi</b>" with i = 0 the match is at
    // k = 5, so the result is 8. The bound k + 3 < count keeps that index inside the vector.
    for (size_t k = i + 2; k + 3 < count; ++k)
        if (characters[k] == "<" && characters[k + 1] == "/" && characters[k + 2] == letter)
            return static_cast<int>(k + 3);
    return -1;
}

// Both parameters are taken by value because they must live in the coroutine across its waits,
// after SetText has returned.
platform::Routine TextWriter::Typing(std::vector<std::string> characters, Callback callback)
{
    for (size_t i = 0;; ++i)
    {
        // Tested after the wait, so the callback comes one pause after the last character appears.
        if (i >= characters.size())
        {
            if (callback)
                callback();
            co_return;
        }
        // Checked again at each step, since the text may vanish during a wait; typing then ends
        // without the callback.
        if (!m_textComp)
        {
            platform::Log::Error("TextWriter on \"" + GetNode().Path() + "\" has no text to type into");
            co_return;
        }
        Append(characters[i]);
        const int spanEnd = m_textComp->SupportsRichText() ? SpanEnd(characters, i) : -1;
        if (spanEnd >= 0)
        {
            // The rest of the opening tag, the enclosed text and the closing tag, in one step.
            std::string span;
            for (size_t k = i + 1; k <= static_cast<size_t>(spanEnd); ++k)
                span += characters[k];
            Append(span);
            // Leaves i on the span's last character, and the loop's increment moves past it.
            i = static_cast<size_t>(spanEnd);
        }
        // A whole span counts as one step here. SetText does not reset the flag, so the
        // alternation carries over from one message to the next.
        if (m_sound)
        {
            TalkBlip::Play();
            m_sound = false;
        }
        else
        {
            m_sound = true;
        }
        co_await platform::WaitSeconds{m_letterPause};
    }
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::TextWriter, FIELD(m_letterPause), FIELD(m_message), FIELD(m_textComp),
                   method("FinishMessage", &Self::FinishMessage), method("ClearMessage", &Self::ClearMessage))
