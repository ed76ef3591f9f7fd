/*
 * Keeps the registered animators and advances them from AfterUpdate, each with scaled or unscaled
 * frame time. The list holds raw pointers, so an animator has to be removed before it is
 * destroyed.
 */
#include "AnimatorSystem.h"

#include "Animator.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace platform
{
AnimatorSystem& AnimatorSystem::Get()
{
    Engine& engine = Engine::Instance();
    if (AnimatorSystem* system = engine.GetModule<AnimatorSystem>())
        return *system;
    return engine.AddModule<AnimatorSystem>();
}

// Creates nothing, unlike Get, and gives null when there is no engine or no system yet.
AnimatorSystem* AnimatorSystem::Find()
{
    Engine* engine = Engine::TryInstance();
    return engine ? engine->GetModule<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::Add(Animator& animator)
{
    if (std::find(m_animators.begin(), m_animators.end(), &animator) == m_animators.end())
        m_animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator)
{
    auto it = std::find(m_animators.begin(), m_animators.end(), &animator);
    if (it != m_animators.end())
        m_animators.erase(it);
}

void AnimatorSystem::AfterUpdate()
{
    // Clip events may enable, disable or destroy animators: walk a snapshot of weak handles.
    m_pass.clear();
    for (Animator* animator : m_animators)
        m_pass.emplace_back(animator);
    for (const auto& weak : m_pass)
    {
        Animator* animator = weak.Get();
        // Skips animators that an earlier one's events destroyed or disabled in this pass. Those
        // added meanwhile wait for the next pass.
        if (!animator || !animator->IsActiveAndEnabled())
            continue;
        animator->Advance(animator->m_unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
    }
    m_pass.clear();
}
} // namespace platform
