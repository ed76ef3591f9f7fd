/*
 * Merges two reasons to pause, an open pop-up and a paused app, into one hold on the global time
 * scale. Each handler updates its own flag and calls Apply, which acts only when the combined
 * answer changes.
 */
#include "WorldPause.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "ui/popups/PopUpBase.h"
#include "ui/popups/PopUpEvents.h"

using VXCore::UI::PopUpEvents;

void WorldPause::Awake()
{
    Listen(PopUpEvents::PopUpCountChanged().Connect(platform::Bind(this, &WorldPause::PopUps_CountChanged)));
    m_popUpOpen = VXCore::UI::PopUpBase::IsTherePopupActive();
    Apply();
}

void WorldPause::OnDestroy()
{
    // Clearing both reasons makes Apply release a hold, so the global time scale does not stay at
    // 0 after this component is gone.
    m_popUpOpen = m_appPaused = false;
    Apply();
}

void WorldPause::PopUps_CountChanged(int count)
{
    m_popUpOpen = count > 0;
    Apply();
}

void WorldPause::OnApplicationPause(bool paused)
{
    m_appPaused = paused;
    Apply();
}

void WorldPause::Apply()
{
    const bool hold = m_popUpOpen || m_appPaused;
    // Without this return a second reason during a hold would save 0 as the scale to restore.
    if (hold == m_holding)
        return;
    m_holding = hold;
    if (hold)
    {
        m_heldTimeScale = platform::Time::timeScale;
        platform::Time::timeScale = 0.0f;
        platform::Log::Info("World paused");
    }
    else
    {
        platform::Time::timeScale = m_heldTimeScale;
        platform::Log::Info("World resumed");
    }
}

PLATFORM_COMPONENT(WorldPause);
