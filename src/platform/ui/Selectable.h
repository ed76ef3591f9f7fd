#pragma once

#include "Graphic.h"
#include "PointerEvents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"

namespace platform
{
// The colours a control's target graphic is tinted with in each state; multiplied by `colorMultiplier`, and
// faded to over `fadeDuration` seconds of real time. The stock tints are 200, 245 and 128 of 255: a pressed control
// darkens by a fifth, a selected one barely, a disabled one also turns half see-through.
struct ColorBlock
{
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};
PLATFORM_RECORD(ColorBlock, FIELD(normalColor), FIELD(pressedColor), FIELD(selectedColor), FIELD(disabledColor),
                FIELD(colorMultiplier), FIELD(fadeDuration))

// Base of the UI controls the player can press and select (buttons and the like). A press on an
// interactable control makes it the selected control; while held with the pointer over it, it shows as pressed.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler
{
  public:
    enum class Transition
    {
        None,
        ColorTint
    };
    enum class SelectionState
    {
        Normal,
        Pressed,
        Selected,
        Disabled
    };

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    Weak<Graphic> m_targetGraphic; // tinted for the state; the graphic on the same node when not set

    // Interactable itself and not inside a canvas group that forbids interaction.
    bool IsInteractable() const;
    void SetInteractable(bool interactable)
    {
        m_interactable = interactable;
    }
    SelectionState CurrentSelectionState() const;
    // The graphic tinted for the state: `m_targetGraphic`, else the graphic on the same node.
    Graphic* TargetGraphic() const;
    bool IsPressed() const;
    // Makes this the selected control.
    void Select();
    // The selected control of the running UI; nullptr when none.
    static Selectable* CurrentSelected();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override; // fades the tint with real time

  private:
    friend class UIEventSystem;

    Color TargetTint() const;
    void SnapTint();

    bool m_pointerDown = false;
    bool m_pointerInside = false;
    Color m_fadeFrom = Color::White();
    Color m_fadeTo = Color::White();
    float m_fadeElapsed = 0.0f;
};
PLATFORM_ENUM(Selectable::Transition,
              {{"None", Selectable::Transition::None}, {"ColorTint", Selectable::Transition::ColorTint}})
} // namespace platform
