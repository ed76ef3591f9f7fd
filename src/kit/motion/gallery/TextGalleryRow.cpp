/*
 * Loops through the messages by callback: TypeNext starts the writer, MessageShown follows when it
 * is done, and HoldThenNext waits before calling TypeNext again.
 */
#include "TextGalleryRow.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Delegate.h"

namespace VXGameplay
{
void TextGalleryRow::OnEnable()
{
    m_next = 0;
    TypeNext();
}

void TextGalleryRow::TypeNext()
{
    TextWriter* writer = m_writer.Get();
    if (!writer || m_messages.empty())
        return;
    // The remainder wraps the list: with three messages, m_next 3 gives index 0.
    const std::string& message = m_messages[m_next % m_messages.size()];
    ++m_next;
    // Bound rather than captured: a callback that outlives this row is skipped.
    writer->SetText(message, platform::Bind(this, &TextGalleryRow::MessageShown));
}

void TextGalleryRow::MessageShown()
{
    // If the writer finishes while the row is hidden, the chain ends here until OnEnable restarts
    // it.
    if (IsActiveAndEnabled())
        StartRoutine(HoldThenNext());
}

platform::Routine TextGalleryRow::HoldThenNext()
{
    co_await platform::WaitSeconds{m_holdSeconds};
    TypeNext();
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::TextGalleryRow, FIELD(m_writer), FIELD(m_messages), FIELD(m_holdSeconds))
