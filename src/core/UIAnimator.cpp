/*
 * Plays named animator states on request, reports when they end and can shift the positions they
 * animate. A request only asks the animator to play and marks the state as incoming. Each
 * LateUpdate then compares the animator's current state hash with the list, makes the incoming
 * state active once it shows, and runs the finished callback when the active one ends. Position
 * placement comes last, because it uses the flags that tracking has just set.
 */
#include "UIAnimator.h"

#include "platform/app/Log.h"
#include "platform/data/LoadContext.h"
#include "platform/data/NodeBuilder.h"

namespace VXCore::UI
{
using platform::Animator;

int32_t UIAnimator::UIAnimState::GetAnimNameHash()
{
    // -1 means not hashed yet; ChangeAnimaState puts it back when the name changes.
    if (animationNameHash == -1)
        animationNameHash = Animator::StringToHash(animationName);
    return animationNameHash;
}

// Gives null for any index outside the list. The pointer leads into the vector, so AddState may
// invalidate it.
UIAnimator::UIAnimState* UIAnimator::StateAt(int index)
{
    return index >= 0 && static_cast<size_t>(index) < m_animStates.size() ? &m_animStates[index] : nullptr;
}

const UIAnimator::UIAnimState* UIAnimator::StateAt(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_animStates.size() ? &m_animStates[index] : nullptr;
}

int32_t UIAnimator::ActiveHash()
{
    UIAnimState* active = StateAt(m_activeUIAnimState);
    // Without an active state this gives -1, which lets TrackState look for a registered state to
    // adopt.
    return active ? active->GetAnimNameHash() : -1;
}

void UIAnimator::Awake()
{
    // An animator assigned in data wins; the node's own is only the fallback.
    if (!m_animator)
        m_animator = GetComponent<Animator>();
}

void UIAnimator::OnEnable()
{
    Animator* animator = m_animator.Get();
    if (!animator)
        return;
    // If the flag leaves the animator disabled, PlayAnimation ignores requests until something
    // enables it.
    animator->SetEnabled(m_turnOnAnimatorOnEnable);
    // The animator went back to its default state while disabled.
    if (UIAnimState* active = StateAt(m_activeUIAnimState); active && m_continueAnimationOnEnable)
        animator->PlayByHash(active->GetAnimNameHash(), m_currentClipTime);
}

void UIAnimator::Start()
{
    if (m_useFirstFrameHack)
        if (Animator* animator = m_animator.Get())
            animator->Advance(FIRST_FRAME_ADVANCE_SECONDS);
}

void UIAnimator::OnDisable()
{
    if (Animator* animator = m_animator.Get())
        animator->SetEnabled(false);
}

// Looks the name up in the list and hands its index to Play. The early returns, and a name that is
// not in the list, leave onFinished uncalled.
void UIAnimator::PlayAnimation(const std::string& animationName, platform::Callback<> onFinished, float startTime,
                               bool checkIsPlayingFirst, float crossFade)
{
    Animator* animator = m_animator.Get();
    if (!animator)
    {
        platform::Log::Error("UIAnimator on '" + GetNode().name + "' has no animator to play '" + animationName + "'");
        return;
    }
    if (!animator->IsEnabled())
        return;
    // Asks the animator itself, since m_activeUIAnimState lags behind until the next LateUpdate.
    if (checkIsPlayingFirst && animator->GetCurrentStateInfo().IsName(animationName))
        return;
    if (!GetNode().ActiveSelf() || !GetNode().ActiveInHierarchy())
        return;
    for (size_t i = 0; i < m_animStates.size(); ++i)
    {
        if (m_animStates[i].animationName == animationName)
        {
            Play(static_cast<int>(i), std::move(onFinished), startTime, crossFade);
            return;
        }
    }
}

// The index must be valid and the animator present; PlayAnimation checks both.
void UIAnimator::Play(int index, platform::Callback<> onFinished, float startTime, float crossFade)
{
    UIAnimState& state = m_animStates[index];
    m_incomingUIAnimState = index;
    // Replaces a callback still waiting from an earlier request, which then never runs.
    m_animFinishedCallback = std::move(onFinished);
    // Taken before the new state moves the node, as the base for PlacePosition.
    m_startPosition = GetNode().LocalPosition();
    m_isOverrideFirstPosition = state.overrideFirstPosition;
    m_isRelativePosition = state.isPositionRelative;
    Animator& animator = *m_animator.Get();
    // A cross-fade ignores startTime.
    if (crossFade > 0.0f)
        animator.CrossFadeByHash(state.GetAnimNameHash(), crossFade);
    else
        animator.PlayByHash(state.GetAnimNameHash(), startTime);
    m_currentClipTime = 0.0f;
    // Until Activate sets this again, PlacePosition uses t = 0 and holds an overridden node at its
    // start position.
    m_animStarted = false;
}

void UIAnimator::AnimationFinished()
{
    if (!m_animFinishedCallback)
        return;
    platform::Callback<> callback = std::move(m_animFinishedCallback);
    // Emptied before the call, so a callback that starts another animation keeps the new callback
    // it sets, and a second finish does nothing.
    m_animFinishedCallback = {};
    callback();
}

// Shared by requested states and those the animator entered by itself. The latter never pass
// through Play, so the position flags are set here too, while m_startPosition stays from the last
// request.
void UIAnimator::Activate(int index)
{
    UIAnimState& state = m_animStates[index];
    m_activeUIAnimState = index;
    m_isOverrideFirstPosition = state.overrideFirstPosition;
    m_isRelativePosition = state.isPositionRelative;
    m_activeAnimHasFinished = false;
    m_animStarted = true;
}

void UIAnimator::LateUpdate()
{
    Animator* animator = m_animator.Get();
    if (!animator)
        return;
    platform::Weak<UIAnimator> self(this);
    TrackState(*animator);
    // The finished callback may have destroyed this component or the animator.
    if (self && (animator = m_animator.Get()) != nullptr)
        PlacePosition(*animator);
}

void UIAnimator::TrackState(Animator& animator)
{
    // 1. What the animator is playing.
    const platform::AnimatorStateInfo info = animator.GetCurrentStateInfo();
    const int32_t hash = info.shortNameHash;
    m_currentClipTime = info.normalizedTime;

    // 2. A request waits until the animator has entered its state; nothing else is judged meanwhile.
    if (m_incomingUIAnimState != NONE)
    {
        UIAnimState* incoming = StateAt(m_incomingUIAnimState);
        if (!incoming)
            m_incomingUIAnimState = NONE;
        else if (hash == incoming->GetAnimNameHash())
        {
            Activate(m_incomingUIAnimState);
            m_incomingUIAnimState = NONE;
        }
        // Returns even after activation, so finish detection for the new state begins on the next
        // frame.
        return;
    }

    // 3. Finish detection, before start detection, so a transition finishes the old state first.
    if (!m_activeAnimHasFinished)
    {
        // Ends on an empty clip, a full pass, or the animator leaving the state: 0.75 is still
        // running, 1.02 is finished. The flag below keeps a looping state from finishing again on
        // later passes.
        const bool finished = animator.GetCurrentClipLength() <= platform::math::EPSILON ||
                              info.normalizedTime >= 1.0f || hash != ActiveHash();
        if (finished)
        {
            m_activeAnimHasFinished = true;
            platform::Weak<UIAnimator> self(this);
            AnimationFinished();
            // If the component survives, the next step is still valid without the animator, as it
            // uses only the hash read earlier.
            if (!self)
                return;
        }
    }

    // 4. Start detection: a registered state the animator moved to on its own becomes the active one.
    if (hash != ActiveHash())
    {
        // A state missing from the list leaves the active one as it was.
        for (size_t i = 0; i < m_animStates.size(); ++i)
        {
            if (m_animStates[i].GetAnimNameHash() == hash)
            {
                Activate(static_cast<int>(i));
                break;
            }
        }
    }
}

void UIAnimator::PlacePosition(Animator& animator)
{
    if (!m_isRelativePosition && !m_isOverrideFirstPosition)
        return;
    platform::Node& node = GetNode();
    // Only a position the animator wrote this frame is an animated one; offsetting anything else would
    // move the node further every frame.
    if (!animator.EvaluatedThisFrame() || !animator.DrivesLocalPosition(node))
        return;
    const platform::Vector3 animated = node.LocalPosition();
    // Relative placement wins when both flags are set: start x 100 and animated x 10 give 110.
    if (m_isRelativePosition)
    {
        node.SetLocalPosition(animated + m_startPosition);
        return;
    }
    const float t = m_animStarted ? animator.GetCurrentStateInfo().normalizedTime : 0.0f;
    const platform::Vector3 offset = m_startPosition - animated;
    // Fades the offset out as the clip runs. With start x 100, animated x 20 and t = 0.25, the
    // offset 80 shrinks to 60 and x is 80; at t = 1 the animated position stands alone.
    node.SetLocalPosition(animated + platform::math::LerpUnclamped(offset, platform::Vector3(0.0f), t));
}

bool UIAnimator::HasAnimationStateWithName(const std::string& stateName) const
{
    for (const UIAnimState& state : m_animStates)
        if (state.animationName == stateName)
            return true;
    return false;
}

void UIAnimator::AddState(const std::string& name)
{
    // Lookups by name stop at the first match, so a duplicate could never be reached through
    // PlayAnimation.
    if (HasAnimationStateWithName(name))
        return;
    UIAnimState state;
    state.animationName = name;
    m_animStates.push_back(state);
}

void UIAnimator::ChangeAnimaState(int index, const std::string& animationName)
{
    UIAnimState* state = StateAt(index);
    if (!state)
    {
        platform::Log::Error("UIAnimator on '" + GetNode().name + "': no state at index " + std::to_string(index));
        return;
    }
    state->animationName = animationName;
    // Without this reset the state would be found by its new name but played by the old hash.
    state->animationNameHash = -1;
}

std::string UIAnimator::GetCurrentAnim() const
{
    const UIAnimState* active = StateAt(m_activeUIAnimState);
    return active ? active->animationName : std::string();
}

// Empty unless a request is still waiting for the animator to enter its state.
std::string UIAnimator::GetIncomingAnim() const
{
    const UIAnimState* incoming = StateAt(m_incomingUIAnimState);
    return incoming ? incoming->animationName : std::string();
}

void UIAnimator::SetAnimatorSpeed(float speed)
{
    if (Animator* animator = m_animator.Get())
        animator->SetSpeed(speed);
}

// Leaves the active state and any waiting callback in place.
void UIAnimator::StopAnimator()
{
    if (Animator* animator = m_animator.Get())
        animator->SetEnabled(false);
}
} // namespace VXCore::UI

// Only the fields listed here come from data; the playback state is built up at run time.
PLATFORM_COMPONENT(VXCore::UI::UIAnimator, FIELD(m_animStates), FIELD(m_animator), FIELD(m_useFirstFrameHack),
                   FIELD(m_continueAnimationOnEnable), FIELD(m_turnOnAnimatorOnEnable),
                   method("AnimationFinished", &Self::AnimationFinished))
