/*
 * Turns mouse presses and releases into calls on the pin under the pointer. A press stores the
 * pin's node and starts its tracking; a release over that same node removes the pin, and tracking
 * then stops wherever the release landed. The two game events flip the flag that gates all of this
 * in Update, and Start supplies the camera and layer mask that each cast uses.
 */
#include "PlayerInputController.h"

#include "GameplayScenes.h"
#include "Key.h"
#include "PinPointer.h"

#include "core/Tovaro.h"
#include "game/flow/GameplayEvents.h"
#include "haptics/HapticType.h"
#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/input/Input.h"

void PlayerInputController::Awake()
{
    Listen(
        GameplayEvents::ConnectDisableInputEvent(platform::Bind(this, &PlayerInputController::Gameplay_DisableInput)));
    Listen(GameplayEvents::ConnectGameStarted(platform::Bind(this, &PlayerInputController::Gameplay_GameStarted)));
    // Only the game scene waits for play to start.
    if (!GameplayScenes::InMainScene())
        m_inputEnabled = true;
}

void PlayerInputController::Start()
{
    m_mainCam = platform::Camera::Main();
    m_keyLayer.value = platform::LayerMask::GetMask({"Key"});
}

void PlayerInputController::Gameplay_GameStarted()
{
    m_inputEnabled = true;
}
void PlayerInputController::Gameplay_DisableInput()
{
    m_inputEnabled = false;
}

void PlayerInputController::Update()
{
    if (!m_inputEnabled)
        return;
    // A release is handled before, and instead of, a press in the same frame.
    if (platform::Input::GetMouseButtonUp(0))
    {
        platform::RaycastHit hit;
        if (PinPointer::Cast(m_mainCam.Get(), m_keyLayer, hit))
        {
            // Cast succeeds only with a node, so an empty target never matches here and a release
            // before any press removes nothing.
            if (hit.node == m_mouseDownTarget.Get())
            {
                if (Key* key = hit.node->GetComponent<Key>())
                    key->RemoveKey();
                VXCore::Tovaro::TriggerHaptics(VXHaptics::Haptics::HapticType::HEAVY);
            }
            platform::Log::Info(hit.node->name);
        }
        // Outside the hit test, so that a drag released off the pin still ends its tracking.
        if (platform::Node* pressed = m_mouseDownTarget.Get())
            if (Key* key = pressed->GetComponent<Key>())
                key->StopInputTrack();
    }
    else if (platform::Input::GetMouseButtonDown(0))
    {
        platform::RaycastHit hit;
        if (PinPointer::Cast(m_mainCam.Get(), m_keyLayer, hit))
        {
            // The layer mask alone is not enough: a node without the tag is logged but leaves the
            // earlier target in place.
            if (hit.node->CompareTag("Key"))
            {
                m_mouseDownTarget = hit.node;
                if (Key* key = hit.node->GetComponent<Key>())
                    key->ActivateInputTrack();
                VXCore::Tovaro::TriggerHaptics(VXHaptics::Haptics::HapticType::HEAVY);
            }
            platform::Log::Info(hit.node->name);
        }
    }
}

PLATFORM_COMPONENT(PlayerInputController);
