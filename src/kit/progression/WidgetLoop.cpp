/*
 * Keeps the function that makes the loop, because an ended routine cannot be continued: Resume
 * starts a fresh one, and only when none is running, so two never overlap.
 */
#include "WidgetLoop.h"

#include "platform/scene/Engine.h"

namespace VXGameplay
{
void WidgetLoop::Start(platform::Component& owner, Make make)
{
    m_make = std::move(make);
    m_handle = owner.StartRoutine(m_make());
}

void WidgetLoop::Resume(platform::Component& owner)
{
    if (!m_make || platform::Engine::Instance().Routines().IsRunning(m_handle))
        return;
    m_handle = owner.StartRoutine(m_make());
}
} // namespace VXGameplay
