/*
 * Switches a key's node on and off and starts its animations by state name through one helper. The
 * award is the one animation with a follow-up: the caller's callback waits in a member until the
 * animator reports the end, then the sound plays and the callback runs.
 */
#include "PrizeBoxKeyCell.h"

#include "KitSounds.h"

#include "core/UIAnimator.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"

namespace VXGameplay
{
void PrizeBoxKeyCell::ShowKey()
{
    GetNode().SetActive(true);
}

void PrizeBoxKeyCell::UseKey()
{
    GetNode().SetActive(false);
}

void PrizeBoxKeyCell::PlayLockedAnim()
{
    Play(ANIM_PRIZECHEST_KEYLOCKED);
}

void PrizeBoxKeyCell::PlayUnlockedAnim()
{
    Play(ANIM_PRIZECHEST_KEYUNLOCKED);
}

void PrizeBoxKeyCell::PlayRewardedAnim(platform::Callback<> callBack)
{
    if (!callBack)
        platform::Log::Error("PrizeBoxKeyCell on '" + GetNode().Path() + "': PlayRewardedAnim needs a callback");
    // Stored before the animation starts, so it is in place however soon the animator reports the
    // end. A second award started before that replaces the first callback.
    m_rewardedCallback = std::move(callBack);
    Play(ANIM_PRIZECHEST_KEYAWARDED, platform::Bind(this, &PrizeBoxKeyCell::OnRewardedAnimFinished));
}

void PrizeBoxKeyCell::Play(const char* state, platform::Callback<> onFinished)
{
    if (VXCore::UI::UIAnimator* animator = m_anim.Get())
        animator->PlayAnimation(state, std::move(onFinished));
}

void PrizeBoxKeyCell::OnRewardedAnimFinished()
{
    KitSounds::PlayPrizeBoxKeyUnlocked();
    // Moved to a local and the member cleared before the call, so a callback that starts another
    // award can store a new one without it being wiped afterwards.
    platform::Callback<> callback = std::move(m_rewardedCallback);
    m_rewardedCallback = {};
    if (callback)
        callback();
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::PrizeBoxKeyCell, FIELD(m_anim), method("ShowKey", &Self::ShowKey),
                   method("UseKey", &Self::UseKey), method("PlayLockedAnim", &Self::PlayLockedAnim),
                   method("PlayUnlockedAnim", &Self::PlayUnlockedAnim))
