/*
 * Runs the press list; pointer clicks and the registered "Press" method share one check for active
 * and interactable.
 */
#include "Button.h"

#include "platform/data/ComponentRegistry.h"

namespace platform
{
void Button::Press()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    m_onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&)
{
    Press();
}

PLATFORM_COMPONENT(Button, inherits<Selectable>(), FIELD(m_onClick), method("Press", &Button::Press));
} // namespace platform
