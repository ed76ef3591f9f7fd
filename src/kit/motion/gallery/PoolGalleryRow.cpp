/*
 * Runs an endless loop that takes a spark from a pool, places it on the row, scales it up and
 * hands it back after m_lifetime. SpawnForever and one ReturnLater per spark share m_handedOut,
 * the list of sparks still out, and Return is the one way off it. With the default times of 0.4
 * and 1.0 seconds, about three sparks are out at once.
 */
#include "PoolGalleryRow.h"

#include "kit/motion/CoroutineUtils.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace VXGameplay
{
void PoolGalleryRow::OnEnable()
{
    if (!m_effect.IsSet())
        return;
    if (!m_pool)
        m_pool = std::make_unique<Pool>(
            Pool::Of<platform::SpriteRenderer>(m_dynamicSize, m_effect, m_initialSize, &GetNode()));
    // Sparks out when the row was hidden lost their return routines with it: take them back first.
    const auto handedOut = m_handedOut;
    // Walks a copy, because Return erases from m_handedOut and would invalidate the iterators of
    // this loop.
    for (const auto& element : handedOut)
        Return(element.Get());
    StartRoutine(SpawnForever());
}

void PoolGalleryRow::Return(platform::Component* element)
{
    if (!element || !m_pool)
        return;
    // Entries whose spark has been destroyed go too, since Return leaves early on null and cannot
    // remove them by address.
    std::erase_if(m_handedOut, [element](const auto& weak) { return !weak || weak.Get() == element; });
    m_pool->ReturnElement(element);
}

platform::Routine PoolGalleryRow::SpawnForever()
{
    for (;;)
    {
        if (auto* spark = m_pool->GetElement<platform::SpriteRenderer>(&GetNode(), false))
        {
            // Evenly walked positions keep the row deterministic.
            const float x = -m_width * 0.5f + m_width * static_cast<float>(m_spawned % 5) / 4.0f;
            // Advances after x is taken, so the default width of 4 gives -2, -1, 0, 1, 2 and then
            // -2 again.
            ++m_spawned;
            spark->GetNode().SetLocalPosition({x, 0.0f, 0.0f});
            m_handedOut.emplace_back(spark);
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
    Return(element.Get());
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::PoolGalleryRow, FIELD(m_effect), FIELD(m_initialSize), FIELD(m_dynamicSize),
                   FIELD(m_interval), FIELD(m_lifetime), FIELD(m_width))
