#include "SpriteRenderer.h"

#include "platform/data/ComponentRegistry.h"

namespace platform
{
PLATFORM_COMPONENT(SpriteRenderer, inherits<Renderer>(), field("m_sprite", &SpriteRenderer::m_sprite),
                   field("m_color", &SpriteRenderer::m_color), field("m_size", &SpriteRenderer::m_size),
                   field("m_flipX", &SpriteRenderer::m_flipX), field("m_flipY", &SpriteRenderer::m_flipY));
}  // namespace platform
