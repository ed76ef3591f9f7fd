/*
 * Registers the layout hints as a component, with all five fields listed.
 */
#include "LayoutElement.h"

#include "platform/data/ComponentRegistry.h"

namespace platform
{
PLATFORM_COMPONENT(LayoutElement, FIELD(m_ignoreLayout), FIELD(m_minWidth), FIELD(m_minHeight), FIELD(m_preferredWidth),
                   FIELD(m_preferredHeight));
} // namespace platform
