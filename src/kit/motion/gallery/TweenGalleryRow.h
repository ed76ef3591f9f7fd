#pragma once

#include "platform/data/AnimationCurve.h"
#include "platform/scene/Component.h"

namespace VXGameplay
{
// Kit gallery: plays the tween routines on four nodes, over and over.
class TweenGalleryRow final : public platform::Component
{
public:
    platform::Weak<platform::Node> m_mover;
    platform::Weak<platform::Node> m_scaler;
    platform::Weak<platform::Node> m_spinner;
    platform::Weak<platform::Node> m_tinter;  // carries a sprite renderer
    platform::AnimationCurve m_curve = platform::AnimationCurve::EaseInOut();
    float m_duration = 1.0f;
    float m_distance = 2.0f;

protected:
    void Start() override;

private:
    platform::Routine MoveForever();
    platform::Routine ScaleForever();
    platform::Routine SpinForever();
    platform::Routine TintForever();
};
}  // namespace VXGameplay
