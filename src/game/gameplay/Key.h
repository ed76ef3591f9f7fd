#pragma once

#include "platform/data/AnimationCurve.h"
#include "platform/data/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"

// One pin: follows drags along its up axis, slides out along it when removed and then disappears. Its colliders,
// the shaft and the handle (the ring at the leading end, the main touch target), sit on the same node, on the
// "Key" layer.
class Key final : public platform::Component
{
  public:
    static constexpr float MOVE_TIME = 0.5f;            // seconds of scaled time for the slide-out
    static constexpr float FORCE_MOVE_THRESHOLD = 0.5f; // accumulated drag, world units, that removes the pin
    // Slide progress from which the pin fades, so it is gone by the time it stops.
    static constexpr float FADE_START = 0.5f;

    float MOVE_SENSITIVITY = 0.01f;       // world units of pin travel per pixel of pointer travel
    float m_moveDistance = 0.0f;          // slide-out length along the up axis, world units
    platform::AnimationCurve m_animCurve; // slide progress 0..1 -> fraction of m_moveDistance
    // The handle's collider (a trigger circle around the ring), on this node.
    platform::Weak<platform::Collider> m_handle;

    void ActivateInputTrack();
    void StopInputTrack();
    // Starts the slide-out once; later calls do nothing.
    void RemoveKey();
    // The drag step, run every frame.
    void PollInput();

    bool IsTracking() const
    {
        return m_trackInput;
    }
    bool IsRemoving() const
    {
        return m_removingPin;
    }
    float TotalMovedAmount() const
    {
        return m_totalMovedAmount;
    }
    bool IsHandle(const platform::Collider* collider) const
    {
        return collider && collider == m_handle.Get();
    }

  protected:
    void Start() override;
    void Update() override;

  private:
    platform::Routine RemoveKeyCoroutine();
    void SetOpacity(float opacity); // of every look the pin draws with

    platform::RoutineHandle m_animateOutCoroutine;
    bool m_trackInput = false;
    platform::Vector2 m_lastMousePos{0.0f};
    float m_movedAmount = 0.0f;      // pixels, this frame
    float m_totalMovedAmount = 0.0f; // world units, over the pin's life
    bool m_removingPin = false;
    platform::Weak<platform::Camera> m_mainCam;
    platform::LayerMask m_keyLayer;
};
