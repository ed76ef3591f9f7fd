#include "PopUpBase.h"

#include "PopUpAudio.h"
#include "PopUpEvents.h"
#include "SystemBackButton.h"

#include "platform/data/ComponentRegistry.h"

namespace VXCore::UI
{
PopUpBase::~PopUpBase() = default;

void PopUpBase::Initialise(platform::Callback<> closedCallback)
{
    m_closedcallback = std::move(closedCallback);
    ++s_popupsActive;
    m_counted = true;
    m_uiAnimator = GetComponent<UIAnimator>();
    PopUpEvents::PopUpShown().Raise(s_popupsActive);
    PopUpEvents::PopUpCountChanged().Raise(s_popupsActive);
    Listen(SystemBackButton::Connect(platform::Bind(this, &PopUpBase::HardBackButtonPressed)));
}

void PopUpBase::OnClosedPopUpPressed()
{
    Close();
}

void PopUpBase::HardBackButtonPressed()
{
    // With two or more pop-ups open the back button closes none: which one it meant is unclear.
    if (s_popupsActive == 1 && AllowHardBackButtonPress())
    {
        Close();
    }
}

void PopUpBase::Close()
{
    // A close button pressed again, or the back button, during the outro must not run the sequence twice.
    if (m_closing)
    {
        return;
    }
    m_closing = true;
    PopUpAudio::Get().PlaySFX(PopUpAudio::Sound::ButtonNegative);
    UIAnimator* animator = m_uiAnimator.Get();
    if (animator && animator->HasAnimationStateWithName(ANIM_OUTRO))
    {
        animator->PlayAnimation(ANIM_OUTRO, platform::Bind(this, &PopUpBase::FinishClosing));
        // A request the animator could not take (disabled, hidden) would leave the pop-up open for good.
        if (animator->HasPendingCallback())
        {
            return;
        }
    }
    FinishClosing();
}

void PopUpBase::FinishClosing()
{
    platform::Weak<PopUpBase> self(this);
    if (m_closedcallback)
    {
        platform::Callback<> callback = std::move(m_closedcallback);
        m_closedcallback = {};
        callback();
    }
    if (self)
    {
        platform::Destroy(&GetNode());
    }
}

void PopUpBase::OnDestroy()
{
    if (!m_counted)
    {
        return;
    }
    m_counted = false;
    PopUpEvents::PopUpClosed().Raise();
    --s_popupsActive;
    PopUpEvents::PopUpCountChanged().Raise(s_popupsActive);
}
} // namespace VXCore::UI

PLATFORM_COMPONENT(VXCore::UI::PopUpBase, method("OnClosedPopUpPressed", &VXCore::UI::PopUpBase::OnClosedPopUpPressed))
