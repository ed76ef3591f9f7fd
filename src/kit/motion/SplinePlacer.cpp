/*
 * Instantiates a template at evenly spaced parameters of a spline, under the placer's own node,
 * and can turn each copy along the spline's velocity. All the work happens in one pass in Start,
 * so later changes to the fields or the spline move nothing.
 */
#include "SplinePlacer.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"

namespace VXGameplay
{
platform::Vector3 SplinePlacer::AxisOf(const platform::Node& node, DirectionVector direction)
{
    switch (direction)
    {
    case DirectionVector::UP:
        return node.Up();
    case DirectionVector::DOWN:
        return -node.Up();
    case DirectionVector::FORWARD:
        return node.Forward();
    case DirectionVector::BACKWARD:
        return -node.Forward();
    case DirectionVector::LEFT:
        return -node.Right();
    case DirectionVector::RIGHT:
        return node.Right();
    }
    return platform::Vector3(0.0f);
}

void SplinePlacer::Start()
{
    Spline* spline = m_spline.Get();
    if (!spline)
        platform::Log::Error("Spline is null");
    // Checked apart from the spline, so one run reports both missing references.
    if (!m_objectToSpawn.IsSet())
        platform::Log::Error("Object to spawn on spline is null");
    if (!spline || !m_objectToSpawn.IsSet())
        return;
    const float step = 1.0f / m_density;
    float t = 0.0f;
    // The end of the path gets no copy: a density of 3 places them at t = 0, 1/3 and 2/3.
    for (int k = 0; static_cast<float>(k) < m_density; ++k)
    {
        platform::Node* instance = m_objectToSpawn.Instantiate(&GetNode());
        if (instance)
        {
            instance->SetPositionAndRotation(spline->GetPoint(t), platform::math::Identity());
            if (m_faceDirection)
                instance->LookAt(instance->LocalPosition() + spline->GetVelocity(t),
                                 AxisOf(GetNode(), m_rotationDirection));
        }
        // Advances even when a copy could not be made, so the remaining ones keep their places.
        t += step;
    }
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::SplinePlacer, FIELD(m_spline), FIELD(m_density), FIELD(m_objectToSpawn),
                   FIELD(m_faceDirection), FIELD(m_rotationDirection))
