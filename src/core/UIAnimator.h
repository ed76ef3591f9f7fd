#pragma once

#include "BaseBehaviour.h"

#include "platform/animation/Animator.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Math.h"
#include "platform/scene/Delegate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VXCore::UI
{
// Plays named animator states and reports, once, when a requested state has finished. A request is
// incoming until the animator reports that state, then active, then finished. State tracking and the
// position handling of relative and override-first-position states run in LateUpdate, after the
// animators have advanced, so a state requested during Update is entered, tracked and placed that frame.
// Data: {"type": "UIAnimator", "m_animStates": [{"animationName": "ANIM_Bomb_Explode",
//        "isPositionRelative": false, "overrideFirstPosition": false}], "m_animator": {"node": "Model"}}.
class UIAnimator : public BaseBehaviour
{
  public:
    // One state this component may play.
    class UIAnimState
    {
      public:
        std::string animationName;
        bool isPositionRelative = false;    // position curves are offsets from where the node was asked
        bool overrideFirstPosition = false; // blends from where the node was asked onto the curves
        int32_t animationNameHash = -1;     // cache; -1 until computed

        int32_t GetAnimNameHash();
    };

    std::vector<UIAnimState> m_animStates;
    platform::Weak<platform::Animator> m_animator; // else the animator on this node, when created
    bool m_useFirstFrameHack = false;              // advance the animator 0.02 s before the first frame
    bool m_continueAnimationOnEnable = true;
    bool m_turnOnAnimatorOnEnable = true;

    // Requests a registered state; onFinished is called once when it finishes and is dropped when the
    // request is a no-op (animator disabled, already playing with checkIsPlayingFirst, inactive node,
    // unregistered name) or replaced by a later request.
    void PlayAnimation(const std::string& animationName, platform::Callback<> onFinished = {}, float startTime = 0.0f,
                       bool checkIsPlayingFirst = false, float crossFade = 0.0f);
    // Calls and clears a pending finished callback; for animation events placed in clips.
    void AnimationFinished();
    bool HasAnimationStateWithName(const std::string& stateName) const;
    void AddState(const std::string& name);
    void ChangeAnimaState(int index, const std::string& animationName);
    std::vector<UIAnimState>& GetAnimationList()
    {
        return m_animStates;
    }
    std::string GetCurrentAnim() const;
    void SetAnimator(platform::Animator* animator)
    {
        m_animator = animator;
    }
    platform::Animator* GetAnimator() const
    {
        return m_animator.Get();
    }
    void SetAnimatorSpeed(float speed);
    void StopAnimator();

    // Tracking state, for tools and tests.
    const platform::Vector3& StartPosition() const
    {
        return m_startPosition;
    }
    bool AnimStarted() const
    {
        return m_animStarted;
    }
    bool ActiveAnimHasFinished() const
    {
        return m_activeAnimHasFinished;
    }
    bool HasPendingCallback() const
    {
        return static_cast<bool>(m_animFinishedCallback);
    }
    float CurrentClipTime() const
    {
        return m_currentClipTime;
    }
    // The requested state the animator has not entered yet; "" when none.
    std::string GetIncomingAnim() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    static constexpr float FIRST_FRAME_ADVANCE_SECONDS = 0.02f;
    static constexpr int NONE = -1;

    UIAnimState* StateAt(int index);
    const UIAnimState* StateAt(int index) const;
    int32_t ActiveHash();
    void Play(int index, platform::Callback<> onFinished, float startTime, float crossFade);
    void Activate(int index);
    void TrackState(platform::Animator& animator);
    void PlacePosition(platform::Animator& animator);

    platform::Vector3 m_startPosition{0.0f};
    bool m_animStarted = false;
    platform::Callback<> m_animFinishedCallback;
    // Indexes into m_animStates; the interface only appends to it and renames in place.
    int m_activeUIAnimState = NONE;
    int m_incomingUIAnimState = NONE;
    bool m_activeAnimHasFinished = true;
    float m_currentClipTime = 0.0f;
    bool m_isOverrideFirstPosition = false;
    bool m_isRelativePosition = false;
};

PLATFORM_RECORD(UIAnimator::UIAnimState, FIELD(animationName), FIELD(isPositionRelative), FIELD(overrideFirstPosition))
} // namespace VXCore::UI
