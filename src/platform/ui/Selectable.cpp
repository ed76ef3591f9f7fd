/*
 * Tracks press and selection for a control and tints its graphic to match. Pointer events set the
 * flags, the selected control itself is held by UIEventSystem, and the state is worked out afresh
 * from both whenever it is asked for. Update compares the resulting tint with the current fade's
 * goal and starts a new fade when they differ.
 */
#include "Selectable.h"

#include "CanvasGroup.h"
#include "UIEventSystem.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace platform
{
bool Selectable::IsInteractable() const
{
    return m_interactable && CanvasGroup::InteractableAt(GetNode());
}

Selectable::SelectionState Selectable::CurrentSelectionState() const
{
    // Order decides which state shows. A press also selects the control, so Pressed has to be
    // tested before Selected, and Disabled overrides both.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (IsPressed())
        return SelectionState::Pressed;
    if (CurrentSelected() == this)
        return SelectionState::Selected;
    return SelectionState::Normal;
}

bool Selectable::IsPressed() const
{
    // Interactability is checked again so that a control disabled in mid-press stops showing as
    // pressed.
    return m_pointerDown && m_pointerInside && IsInteractable();
}

void Selectable::Select()
{
    if (IsActiveAndEnabled())
        UIEventSystem::Get().SetSelected(this);
}

Selectable* Selectable::CurrentSelected()
{
    UIEventSystem* events = UIEventSystem::Find();
    return events ? events->CurrentSelected() : nullptr;
}

void Selectable::OnPointerDown(const PointerEventData&)
{
    if (!IsInteractable())
        return;
    m_pointerDown = true;
    m_pointerInside = true;
    Select();
}

void Selectable::OnPointerUp(const PointerEventData&)
{
    // Cleared without asking whether the control is interactable, so a press cannot outlast its
    // release if the control was disabled meanwhile.
    m_pointerDown = false;
    m_pointerInside = false;
}

Graphic* Selectable::TargetGraphic() const
{
    if (Graphic* graphic = m_targetGraphic.Get())
        return graphic;
    return GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    SnapTint();
}

void Selectable::OnDisable()
{
    m_pointerDown = false;
    m_pointerInside = false;
    // Selection is dropped just when this control holds it; another control's selection is left
    // alone.
    if (UIEventSystem* events = UIEventSystem::Find(); events && events->CurrentSelected() == this)
        events->SetSelected(nullptr);
    SnapTint();
}

Color Selectable::TargetTint() const
{
    Color c = m_colors.normalColor;
    switch (CurrentSelectionState())
    {
    case SelectionState::Normal:
        break;
    case SelectionState::Pressed:
        c = m_colors.pressedColor;
        break;
    case SelectionState::Selected:
        c = m_colors.selectedColor;
        break;
    case SelectionState::Disabled:
        c = m_colors.disabledColor;
        break;
    }
    const float k = m_colors.colorMultiplier;
    // Channels are capped at 1: 0.784 with a multiplier of 1.5 would be 1.176.
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), std::min(c.a * k, 1.0f)};
}

void Selectable::SnapTint()
{
    m_fadeTo = m_fadeFrom = TargetTint();
    // Marks the fade as finished, so Update does not animate towards a tint already shown.
    m_fadeElapsed = m_colors.fadeDuration;
    if (Graphic* graphic = TargetGraphic(); graphic && m_transition == Transition::ColorTint)
        graphic->SetTint(m_fadeTo);
}

void Selectable::Update()
{
    Graphic* graphic = TargetGraphic();
    if (!graphic || m_transition != Transition::ColorTint)
        return;
    const Color target = TargetTint();
    if (target != m_fadeTo)
    {
        // Starting from the tint on show lets a fade interrupted halfway turn round without a
        // jump.
        m_fadeFrom = graphic->Tint();
        m_fadeTo = target;
        m_fadeElapsed = 0.0f;
    }
    m_fadeElapsed += Time::unscaledDeltaTime;
    const float duration = m_colors.fadeDuration;
    // A duration of zero or less switches at once and avoids the division.
    graphic->SetTint(duration > 0.0f ? math::Lerp(m_fadeFrom, m_fadeTo, m_fadeElapsed / duration) : m_fadeTo);
}

PLATFORM_COMPONENT(Selectable, FIELD(m_interactable), FIELD(m_transition), FIELD(m_colors), FIELD(m_targetGraphic),
                   method("Select", &Selectable::Select));
} // namespace platform
