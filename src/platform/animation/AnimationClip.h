#pragma once

#include "AnimatedProperty.h"

#include "platform/data/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"

#include <string>
#include <vector>

namespace platform
{
// One keyframed curve of a clip: key times in seconds into the clip, values in the property's units.
struct ClipCurve
{
    std::string m_path; // target node, relative to the animator's node; "" is the animator's node itself
    AnimatedProperty m_property = AnimatedProperty::POSITION_X;
    AnimationCurve m_curve;
};

// A method (registered for data files) called on the components of the animator's node when playback
// passes m_time seconds into the clip.
struct ClipEvent
{
    float m_time = 0.0f;
    std::string m_method;
};

// m_length seconds of curves and events.
struct AnimationClip
{
    float m_length = 1.0f;
    std::vector<ClipCurve> m_curves;
    std::vector<ClipEvent> m_events;
};

PLATFORM_RECORD(ClipCurve, FIELD(m_path), FIELD(m_property), FIELD(m_curve))
PLATFORM_RECORD(ClipEvent, FIELD(m_time), FIELD(m_method))
PLATFORM_RECORD(AnimationClip, FIELD(m_length), FIELD(m_curves), FIELD(m_events))
} // namespace platform
