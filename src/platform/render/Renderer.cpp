/*
 * Gives each renderer a private material on demand and registers the shared material and sorting
 * order as component fields.
 */
#include "Renderer.h"

#include "platform/data/ComponentRegistry.h"

namespace platform
{
const std::shared_ptr<Material>& Renderer::GetMaterial()
{
    // Without a shared material, the own instance starts as a default Material.
    if (!m_ownMaterial)
        m_ownMaterial = m_material ? m_material->Clone() : std::make_shared<Material>();
    return m_ownMaterial;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    m_material = std::move(material);
    m_ownMaterial.reset();
}

const Material* Renderer::DrawMaterial() const
{
    return m_ownMaterial ? m_ownMaterial.get() : m_material.get();
}

PLATFORM_COMPONENT(Renderer, FIELD(m_material), FIELD(m_sortingOrder));
} // namespace platform
