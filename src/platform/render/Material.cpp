/*
 * Copies and registers materials; a setting added to the class must join both Clone and the field
 * list.
 */
#include "Material.h"

#include "platform/data/ComponentRegistry.h"

namespace platform
{
std::shared_ptr<Material> Material::Clone() const
{
    auto copy = std::make_shared<Material>();
    copy->m_color = m_color;
    copy->m_shader = m_shader;
    return copy;
}

PLATFORM_ASSET(Material, FIELD(m_color), FIELD(m_shader));
} // namespace platform
