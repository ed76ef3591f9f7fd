#pragma once

#include "kit/motion/Pool.h"
#include "platform/data/TemplateRef.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace VXGameplay
{
// Kit gallery: pops pooled sparks along the row and takes each back a moment later, while shown.
class PoolGalleryRow final : public platform::Component
{
  public:
    platform::TemplateRef m_effect; // a template whose root carries a sprite renderer
    int m_initialSize = 3;
    bool m_dynamicSize = true;
    float m_interval = 0.4f;
    float m_lifetime = 1.0f;
    float m_width = 4.0f;

    const Pool* GetPool() const
    {
        return m_pool.get();
    }

  protected:
    void OnEnable() override; // makes the pool once, takes back sparks left out, then spawns

  private:
    platform::Routine SpawnForever();
    platform::Routine ReturnLater(platform::Weak<platform::Component> element);
    void Return(platform::Component* element);

    std::unique_ptr<Pool> m_pool;
    std::vector<platform::Weak<platform::Component>> m_handedOut;
    int m_spawned = 0;
};
} // namespace VXGameplay
