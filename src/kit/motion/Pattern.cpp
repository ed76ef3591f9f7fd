/*
 * Chains the node's movements by callback. PlayNext uses Advance to pick an index and m_timeOffset
 * to find where in the sequence to begin, then starts one movement with MovementFinished as its
 * callback, which stores the leftover time and calls PlayNext again. The chain goes on until
 * StopPattern stops the current movement or PlayNext finds nothing to play.
 */
#include "Pattern.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace VXGameplay
{
void Pattern::Awake()
{
    m_movements.clear();
    for (PatternMovement* movement : GetComponents<PatternMovement>())
    {
        movement->HandControlToPattern();
        m_movements.emplace_back(movement);
    }
}

void Pattern::Start()
{
    if (m_playOnStart)
        PlayNext();
}

void Pattern::StopPattern()
{
    // m_current is -1 until the first play. It is left unchanged here, so a later PlayPattern goes
    // on with the following movement.
    if (m_current >= 0 && m_current < static_cast<int>(m_movements.size()))
        if (PatternMovement* movement = m_movements[static_cast<size_t>(m_current)].Get())
            movement->Stop(false);
}

void Pattern::Advance()
{
    const int count = static_cast<int>(m_movements.size());
    m_current += m_backWards ? -1 : 1;
    if (m_backWards && m_current < 0)
    {
        m_current = 0;
        m_backWards = false;
    }
    else if (!m_backWards && m_current >= count)
    {
        if (m_pingpong)
        {
            // The end movement is played again in reverse: three movements run 0, 1, 2, 2, 1, 0,
            // 0, 1.
            m_backWards = true;
            m_current = count - 1;
        }
        else
        {
            m_current = 0;
        }
    }
}

void Pattern::PlayNext()
{
    const int count = static_cast<int>(m_movements.size());
    if (count == 0)
    {
        platform::Log::Error("Pattern on \"" + GetNode().Path() + "\" has no movements to play");
        return;
    }
    // Movements without duration consume none of the offset; after a whole round of them the next one
    // plays anyway, so an offset can never be carried round for ever.
    int skippedWithoutTime = 0;
    for (;;)
    {
        Advance();
        PatternMovement* movement = m_movements[static_cast<size_t>(m_current)].Get();
        if (!movement)
        {
            platform::Log::Error("Pattern on \"" + GetNode().Path() + "\": movement " + std::to_string(m_current) +
                                 " is gone");
            // m_current stays on the lost entry, so another PlayPattern steps past it.
            return;
        }
        const float duration = movement->Duration();
        // Twice the count, since a ping-pong round visits each movement once per direction.
        const bool roundWithoutTime = skippedWithoutTime >= 2 * count;
        if (m_timeOffset < 0.0f && duration > 0.0f && !roundWithoutTime)
        {
            // Wrap a negative offset by this movement's own duration, then come back to it.
            m_timeOffset += duration;
            // Undoes the step so that Advance lands here again: an offset of -0.5 on a 2 second
            // movement becomes 1.5 and starts that same movement.
            m_current += m_backWards ? 1 : -1;
            continue;
        }
        if (m_timeOffset >= duration && !roundWithoutTime)
        {
            // An offset of 2.5 over durations 2 and 1 skips the first and starts the second at
            // 0.5.
            m_timeOffset -= duration;
            skippedWithoutTime = duration > 0.0f ? 0 : skippedWithoutTime + 1;
            continue;
        }
        if (m_timeOffset < 0.0f)
            m_timeOffset = 0.0f;
        auto callback = platform::Bind(this, &Pattern::MovementFinished);
        if (m_backWards)
            movement->PlayBackwards(callback, m_timeOffset, m_speedMultiplier);
        else
            movement->Play(callback, m_timeOffset, m_speedMultiplier);
        return;
    }
}

void Pattern::MovementFinished(float leftover)
{
    m_timeOffset = leftover;
    PlayNext();
    // PlayNext has moved m_current, so this is the movement just started, not the finished one.
    if (m_current >= 0 && m_current < static_cast<int>(m_movements.size()))
        if (PatternMovement* next = m_movements[static_cast<size_t>(m_current)].Get())
            next->HoldUntilNextFrame();
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::Pattern, FIELD(m_backWards), FIELD(m_speedMultiplier), FIELD(m_timeOffset),
                   FIELD(m_pingpong), FIELD(m_playOnStart), method("PlayPattern", &Self::PlayPattern),
                   method("StopPattern", &Self::StopPattern))
