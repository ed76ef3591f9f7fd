/*
 * Replaces the message of an information pop-up; an empty text or a missing body leaves the
 * template's message as it was.
 */
#include "PopUpInfo.h"

#include "platform/data/ComponentRegistry.h"

namespace VXCore::UI
{
void PopUpInfo::Init(std::string_view overrideBodyText)
{
    platform::Text* body = m_bodyText.Get();
    if (!overrideBodyText.empty() && body)
    {
        body->SetText(std::string(overrideBodyText));
    }
}
} // namespace VXCore::UI

PLATFORM_COMPONENT(VXCore::UI::PopUpInfo, inherits<VXCore::UI::PopUpBase>(), FIELD(m_bodyText))
