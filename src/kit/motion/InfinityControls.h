#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"

namespace VXGameplay
{
// A drag-anywhere virtual joystick: pushes the rigid body on its node across the ground plane in the direction
// of the drag (the screen's up is the world's forward axis) and can turn it to face that way. The drag is
// measured in viewport fractions, so the same movement in pixels weighs more along the screen's shorter side.
class InfinityControls final : public platform::Component
{
  public:
    enum class Direction
    {
        NON_INVERT = 1,
        INVERT = -1
    };

    float m_speed = 10.0f;       // force factor
    float m_rotationLerp = 0.5f; // share of the remaining turn applied per physics step
    Direction m_direction = Direction::NON_INVERT;
    bool m_setLookAt = false; // turn the body to face its direction of travel
    platform::Weak<platform::Rigidbody> m_body;
    platform::Vector3 m_initialMousePress{0.0f}; // viewport position where the drag began
    platform::Vector3 m_directionVec{0.0f};      // drive direction on the ground plane, unit length or zero
    platform::Weak<platform::Camera> m_camera;

    platform::Vector3 GetMoveDirecrtion() const
    {
        return m_directionVec;
    }
    float GetSpeed() const
    {
        return m_speed;
    }

  protected:
    void Awake() override;       // finds the body and the main camera
    void Update() override;      // reads the drag
    void FixedUpdate() override; // pushes and turns

  private:
    platform::Vector3 PointerViewport() const;
};

PLATFORM_ENUM(InfinityControls::Direction, {{"NON_INVERT", InfinityControls::Direction::NON_INVERT},
                                            {"INVERT", InfinityControls::Direction::INVERT}})
} // namespace VXGameplay
