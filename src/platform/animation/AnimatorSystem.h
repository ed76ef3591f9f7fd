#pragma once

#include "platform/scene/Engine.h"

#include <vector>

namespace platform
{
class Animator;

// Advances every enabled animator on an active node once per frame, after Update, in the order they
// were enabled.
class AnimatorSystem final : public EngineModule
{
  public:
    // The running engine's system, created on first use.
    static AnimatorSystem& Get();
    static AnimatorSystem* Find();

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t Count() const
    {
        return m_animators.size();
    }

    void AfterUpdate() override;

  private:
    std::vector<Animator*> m_animators;
    std::vector<Weak<Animator>> m_pass; // reused each frame
};
} // namespace platform
