#pragma once

#include "Selectable.h"

#include "platform/data/EventList.h"

namespace platform
{
// A control that runs its press list when the player presses and releases the pointer over it.
// Code adds listeners with `m_onClick.AddListener(...)`; designers wire calls in the data file.
class Button : public Selectable, public PointerClickHandler
{
  public:
    EventList m_onClick;

    // Runs the press list, as a click does, when the button is active and interactable.
    void Press();
    void OnPointerClick(const PointerEventData& eventData) override;
};
} // namespace platform
