#pragma once

#include "kit/motion/Pool.h"
#include "platform/data/TemplateRef.h"
#include "platform/scene/Component.h"

#include <memory>

namespace VXGameplay
{
// Kit gallery: pops pooled sparks along the row and takes each back a moment later.
class PoolGalleryRow final : public platform::Component
{
public:
    platform::TemplateRef m_effect;  // a template whose root carries a sprite renderer
    int m_initialSize = 3;
    bool m_dynamicSize = true;
    float m_interval = 0.4f;
    float m_lifetime = 1.0f;
    float m_width = 4.0f;

protected:
    void Start() override;

private:
    platform::Routine SpawnForever();
    platform::Routine ReturnLater(platform::Weak<platform::Component> element);

    std::unique_ptr<Pool> m_pool;
    int m_spawned = 0;
};
}  // namespace VXGameplay
