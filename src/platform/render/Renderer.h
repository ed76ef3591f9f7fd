#pragma once

#include "Material.h"

#include "platform/scene/Component.h"

#include <memory>

namespace platform
{
// Base of everything the renderer draws. The designer's material is shared; GetMaterial() gives this
// renderer its own copy, so changing it leaves every other user of the asset alone.
class Renderer : public Component
{
  public:
    std::shared_ptr<Material> m_material; // the shared material; none draws with the default one
    int m_sortingOrder = 0;

    // This renderer's own material instance, made from the shared one on first use.
    const std::shared_ptr<Material>& GetMaterial();
    bool HasOwnMaterial() const
    {
        return m_ownMaterial != nullptr;
    }
    const std::shared_ptr<Material>& SharedMaterial() const
    {
        return m_material;
    }
    // Replaces the shared material; an own instance made earlier is dropped.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // The material drawn with: the own instance when there is one, else the shared one (may be none).
    const Material* DrawMaterial() const;

  private:
    std::shared_ptr<Material> m_ownMaterial;
};
} // namespace platform
