#include "PoolGalleryRow.h"

#include "kit/motion/CoroutineUtils.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

namespace VXGameplay
{
void PoolGalleryRow::Start()
{
    if (!m_effect.IsSet())
        return;
    m_pool = std::make_unique<Pool>(Pool::Of<platform::SpriteRenderer>(m_dynamicSize, m_effect, m_initialSize,
                                                                      &GetNode()));
    StartRoutine(SpawnForever());
}

platform::Routine PoolGalleryRow::SpawnForever()
{
    for (;;)
    {
        if (auto* spark = m_pool->GetElement<platform::SpriteRenderer>(&GetNode(), false))
        {
            // Evenly walked positions keep the row deterministic.
            const float x = -m_width * 0.5f + m_width * static_cast<float>(m_spawned % 5) / 4.0f;
            ++m_spawned;
            spark->GetNode().SetLocalPosition({x, 0.0f, 0.0f});
            StartRoutine(CoroutineUtils::ScaleTo(&spark->GetNode(), platform::Vector3(0.2f), platform::Vector3(1.0f),
                                                 m_lifetime * 0.5f));
            StartRoutine(ReturnLater(platform::Weak<platform::Component>(spark)));
        }
        co_await platform::WaitSeconds{m_interval};
    }
}

platform::Routine PoolGalleryRow::ReturnLater(platform::Weak<platform::Component> element)
{
    co_await platform::WaitSeconds{m_lifetime};
    if (element)
        m_pool->ReturnElement(element.Get());
}

PLATFORM_COMPONENT(PoolGalleryRow, field("m_effect", &PoolGalleryRow::m_effect),
                   field("m_initialSize", &PoolGalleryRow::m_initialSize),
                   field("m_dynamicSize", &PoolGalleryRow::m_dynamicSize),
                   field("m_interval", &PoolGalleryRow::m_interval), field("m_lifetime", &PoolGalleryRow::m_lifetime),
                   field("m_width", &PoolGalleryRow::m_width));
}  // namespace VXGameplay
