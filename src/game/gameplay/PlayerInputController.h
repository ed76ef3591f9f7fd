#pragma once

#include "platform/data/LayerMask.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"

// Picks pins under the pointer: a press on a pin starts tracking its drag, a release over the pin pressed last
// removes it. Pointer input counts only between the GameStarted and DisableInputEvent events.
class PlayerInputController final : public platform::Component
{
  public:
    void Gameplay_GameStarted();
    void Gameplay_DisableInput();

    bool InputEnabled() const
    {
        return m_inputEnabled;
    }
    platform::Node* MouseDownTarget() const
    {
        return m_mouseDownTarget.Get();
    }

  protected:
    void Awake() override;  // listens while it lives; scenes other than the main one take input at once
    void Start() override;  // takes the camera and the "Key" mask
    void Update() override; // pointer handling

  private:
    platform::Weak<platform::Camera> m_mainCam;
    // Never cleared: a release over this pin removes it even after a press that hit nothing.
    platform::Weak<platform::Node> m_mouseDownTarget;
    platform::LayerMask m_keyLayer;
    bool m_inputEnabled = false;
};
