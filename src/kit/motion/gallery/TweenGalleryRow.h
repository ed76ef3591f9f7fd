#pragma once

#include "platform/data/AnimationCurve.h"
#include "platform/scene/Component.h"

namespace VXGameplay
{
// Kit gallery: plays the tween routines on four nodes, over and over, while shown.
class TweenGalleryRow final : public platform::Component
{
  public:
    platform::Weak<platform::Node> m_mover;
    platform::Weak<platform::Node> m_scaler;
    platform::Weak<platform::Node> m_spinner;
    platform::Weak<platform::Node> m_tinter; // carries a sprite renderer
    platform::AnimationCurve m_curve = platform::AnimationCurve::EaseInOut();
    float m_duration = 1.0f;
    float m_distance = 2.0f;

  protected:
    void Awake() override;    // remembers where the nodes rest
    void OnEnable() override; // (re)starts the loops from the rest values; they stop with the node

  private:
    platform::Routine MoveForever();
    platform::Routine ScaleForever();
    platform::Routine SpinForever();
    platform::Routine TintForever();

    platform::Vector3 m_moverHome{0.0f};
    platform::Quaternion m_spinnerRest = platform::math::Identity();
};
} // namespace VXGameplay
