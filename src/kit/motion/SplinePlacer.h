#pragma once

#include "Spline.h"

#include "platform/data/TemplateRef.h"
#include "platform/scene/Component.h"

namespace VXGameplay
{
// Lays copies of a template along a spline once, before its first frame.
class SplinePlacer final : public platform::Component
{
  public:
    enum class DirectionVector
    {
        UP = 0,
        DOWN = 1,
        FORWARD = 2,
        BACKWARD = 3,
        LEFT = 4,
        RIGHT = 5
    };

    platform::Weak<Spline> m_spline;
    float m_density = 3.0f; // number of instances
    platform::TemplateRef m_objectToSpawn;
    bool m_faceDirection = false;
    DirectionVector m_rotationDirection = DirectionVector::UP;

    // The placer node's axis chosen by `direction`; the zero vector for any other value.
    static platform::Vector3 AxisOf(const platform::Node& node, DirectionVector direction);

  protected:
    void Start() override;
};

PLATFORM_ENUM(SplinePlacer::DirectionVector, {{"UP", SplinePlacer::DirectionVector::UP},
                                              {"DOWN", SplinePlacer::DirectionVector::DOWN},
                                              {"FORWARD", SplinePlacer::DirectionVector::FORWARD},
                                              {"BACKWARD", SplinePlacer::DirectionVector::BACKWARD},
                                              {"LEFT", SplinePlacer::DirectionVector::LEFT},
                                              {"RIGHT", SplinePlacer::DirectionVector::RIGHT}})
} // namespace VXGameplay
