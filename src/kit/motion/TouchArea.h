#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Delegate.h"
#include "platform/ui/PointerEvents.h"

namespace VXGameplay
{
// Turns presses on its UI element into one global press/release event with a shared pressed flag, and can
// repair a release the UI missed during a screen transition.
class TouchArea final : public platform::Component,
                        public platform::PointerDownHandler,
                        public platform::PointerUpHandler
{
  public:
    enum class PressType
    {
        DOWN = 0,
        UP = 1
    };
    using InputEvent = platform::Callback<PressType>;

    bool m_workInScreenTransition = false; // repair one missed release, then clear
    static inline bool s_pressed = false;  // a press on any touch area is in progress
    static inline platform::Delegate<PressType> Input;

    // Raises Input if anyone listens.
    static void SendInputEvent(PressType press);

    void OnPointerDown(const platform::PointerEventData& eventData) override;
    void OnPointerUp(const platform::PointerEventData& eventData) override;

  protected:
    void Update() override; // the missed-release repair
};

PLATFORM_ENUM(TouchArea::PressType, {{"DOWN", TouchArea::PressType::DOWN}, {"UP", TouchArea::PressType::UP}})
} // namespace VXGameplay
