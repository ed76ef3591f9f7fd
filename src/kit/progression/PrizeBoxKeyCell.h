#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Delegate.h"

namespace VXCore::UI
{
class UIAnimator;
}

namespace VXGameplay
{
// One key of a prize box: shown or used up, with locked, unlocked and awarded looks.
class PrizeBoxKeyCell final : public platform::Component
{
  public:
    static constexpr const char* ANIM_PRIZECHEST_KEYIDLE = "PrizeChest-KeyIdle";
    static constexpr const char* ANIM_PRIZECHEST_KEYAWARDED = "PrizeChest-KeyAwarded";
    static constexpr const char* ANIM_PRIZECHEST_KEYLOCKED = "PrizeChest-KeyLocked";
    static constexpr const char* ANIM_PRIZECHEST_KEYUNLOCKED = "PrizeChest-KeyUnlocked";

    platform::Weak<VXCore::UI::UIAnimator> m_anim;

    void ShowKey();
    void UseKey();
    void PlayLockedAnim();
    void PlayUnlockedAnim();
    // Plays the award; when it finishes, the key sound plays and `callBack` (required) is called.
    void PlayRewardedAnim(platform::Callback<> callBack);

  private:
    void Play(const char* state, platform::Callback<> onFinished = {});
    void OnRewardedAnimFinished();

    platform::Callback<> m_rewardedCallback;
};
} // namespace VXGameplay
