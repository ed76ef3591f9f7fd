#include "LayoutElement.h"

#include "platform/data/ComponentRegistry.h"

namespace platform
{
PLATFORM_COMPONENT(LayoutElement, field("m_ignoreLayout", &LayoutElement::m_ignoreLayout),
                   field("m_minWidth", &LayoutElement::m_minWidth), field("m_minHeight", &LayoutElement::m_minHeight),
                   field("m_preferredWidth", &LayoutElement::m_preferredWidth),
                   field("m_preferredHeight", &LayoutElement::m_preferredHeight));
} // namespace platform
