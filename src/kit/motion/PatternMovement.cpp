/*
 * Plays one timed change on a node, stepped by Update. Play, PlayBackwards and a self-starting
 * Start all load the run state through StartMovement; Update then advances m_timer, turns it into
 * a ratio and lets Apply write the pose to the driven node. Once the timer reaches duration plus
 * phase offset, the run repeats or ends and hands its leftover time to the callback. Stop and
 * setup errors end a run without that call.
 */
#include "PatternMovement.h"

#include "Pattern.h"

#include "platform/app/Log.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace VXGameplay
{
using platform::Vector3;
namespace math = platform::math;

namespace
{
Vector3 AxisOf(const platform::Node& node, PatternMovement::DirectionVector direction)
{
    using D = PatternMovement::DirectionVector;
    switch (direction)
    {
    case D::UP:
        return node.Up();
    case D::DOWN:
        return -node.Up();
    case D::FORWARD:
        return node.Forward();
    case D::BACKWARD:
        return -node.Forward();
    case D::LEFT:
        return -node.Right();
    case D::RIGHT:
        return node.Right();
    }
    // Reached only when the value is none of the enumerators.
    return Vector3(0.0f);
}
} // namespace

void PatternMovement::Awake()
{
    if (GetComponent<Pattern>())
        HandControlToPattern();
}

void PatternMovement::HandControlToPattern()
{
    // Start tests this flag, so the movement then waits for a Play call. m_initialTime and
    // m_reversed are kept and still shape the run.
    m_playAtStart = false;
    m_pingpong = false;
    m_loops = 0;
    m_timeOffset = 0.0f;
}

void PatternMovement::HoldUntilNextFrame()
{
    // Update skips the time step while this equals the current frame, but still writes the pose.
    m_heldFrame = platform::Time::frameCount;
}

void PatternMovement::Start()
{
    if (m_playAtStart)
        StartMovement({}, m_reversed, m_timeOffset, 1.0f);
}

void PatternMovement::Play(FinishedCallback callback, float timeOffset, float speedMultiplier)
{
    StartMovement(std::move(callback), m_reversed, timeOffset, speedMultiplier);
}

void PatternMovement::PlayBackwards(FinishedCallback callback, float timeOffset, float speedMultiplier)
{
    StartMovement(std::move(callback), !m_reversed, timeOffset, speedMultiplier);
}

// A call during a run restarts it and drops the earlier callback uncalled. The node itself first
// moves in Update.
void PatternMovement::StartMovement(FinishedCallback callback, bool reversed, float timeOffset, float speedMultiplier)
{
    m_callback = std::move(callback);
    m_active = true;
    m_internalReversed = reversed;
    // Update uses this copy up, so m_loops stays intact for the next start; m_loops = 2 gives
    // three runs.
    m_currentLoops = m_loops;
    m_timer = m_initialTime + timeOffset;
    m_speedMultiplier = speedMultiplier;
}

platform::Node& PatternMovement::Driven() const
{
    platform::Node* target = m_MovementTransform.Get();
    return target ? *target : GetNode();
}

// The false result lets Apply pass the failure straight on to Update, which then leaves without
// the finish callback.
bool PatternMovement::SetupError(const char* what)
{
    // Stop rather than repeat the same error every frame.
    platform::Log::Error("PatternMovement on \"" + GetNode().Path() + "\": " + what + " is missing");
    m_active = false;
    return false;
}

// Reversal swaps the end values, not the curve input. With a squaring curve from 0 to 10, ratio
// 0.2 gives blend 0.04: 0.4 forward, 9.6 reversed.
Vector3 PatternMovement::Value(float ratio) const
{
    float blend = m_curve.Evaluate(ratio);
    return m_internalReversed ? math::Lerp(m_end, m_initial, blend) : math::Lerp(m_initial, m_end, blend);
}

bool PatternMovement::Apply(float ratio)
{
    if (m_curve.Length() == 0)
        return SetupError("m_curve");
    platform::Node& node = Driven();
    switch (m_type)
    {
    case TYPE::ROTATION:
        node.SetLocalRotation(math::Euler(Value(ratio)));
        break;
    case TYPE::SCALE:
        node.SetLocalScale(Value(ratio));
        break;
    case TYPE::POSITION:
        node.SetLocalPosition(Value(ratio));
        break;
    case TYPE::SPLINE: {
        Spline* spline = m_spline.Get();
        if (!spline)
            return SetupError("m_spline");
        // The reversal applies before the curve, so an ease-in eases in at the path's end.
        float d = m_curve.Evaluate(m_internalReversed ? 1.0f - ratio : ratio);
        // The position goes first because the look-at point below is built from it.
        node.SetLocalPosition(spline->GetPoint(d));
        if (m_orientateToSplineDirection)
            node.LookAt(node.LocalPosition() + GetSplineDirection(d), AxisOf(node, m_rotationDirectionVector));
        break;
    }
    case TYPE::DELAY:
        break;
    }
    return true;
}

void PatternMovement::Update()
{
    if (!m_active)
        return;
    const float D = m_duration;
    const float I = m_initialTime;
    // Two separate tests let the step that crosses the end write its pose and finish in one call.
    // With D = 2 and I = 0.5 the timer runs from 0.5 to 2.5: the ratio climbs from 0.25 to 1, then
    // from 0 to 0.25.
    if (m_timer < D + I)
    {
        if (m_heldFrame != platform::Time::frameCount)
            m_timer += platform::Time::deltaTime * m_speedMultiplier;
        float t = m_timer;
        // The phase wrap: a run offset by I reaches the end at t = D and finishes back at progress I / D.
        if (t > D && I > 0.0f)
            t -= D;
        if (m_type != TYPE::DELAY)
        {
            // Without a phase offset the last step can overshoot: timer 2.1 with D = 2 gives 1.05,
            // cut to 1. The other branch avoids dividing by zero.
            float ratio = D > 0.0f ? std::min(t / D, 1.0f) : 1.0f;
            if (!Apply(ratio))
                return;
        }
    }
    if (m_timer >= D + I)
    {
        if (m_currentLoops != 0)
        {
            // A negative count is not lowered, so it never reaches zero.
            if (m_currentLoops > 0)
                --m_currentLoops;
            // Subtracting instead of resetting keeps the overshoot: 2.1 with D = 2 goes on at 0.1.
            m_timer -= D;
            if (m_pingpong)
                m_internalReversed = !m_internalReversed;
        }
        else
        {
            // Cleared before the callback, so a Play made inside it stays active.
            m_active = false;
            if (m_callback)
                m_callback(m_timer - (D + I));
        }
    }
}

void PatternMovement::Stop(bool reset)
{
    m_active = false;
    m_timer = m_initialTime;
    m_internalReversed = m_reversed;
    m_currentLoops = m_loops;
    if (!reset)
        return;
    // The reset pose is the start value even when m_reversed is set.
    platform::Node& node = Driven();
    switch (m_type)
    {
    case TYPE::ROTATION:
        node.SetLocalRotation(math::Euler(m_initial));
        break;
    case TYPE::SCALE:
        node.SetLocalScale(m_initial);
        break;
    case TYPE::POSITION:
        node.SetLocalPosition(m_initial);
        break;
    case TYPE::SPLINE:
        if (Spline* spline = m_spline.Get())
            node.SetLocalPosition(spline->GetPoint(0.0f));
        // Runs even without a spline or with orientation switched off.
        node.SetLocalRotation(math::Identity());
        break;
    case TYPE::DELAY:
        break;
    }
}

// The grab methods read the driven node, so a separate target has to be set first.
void PatternMovement::GrabRotationInitial()
{
    m_initial = Driven().LocalEulerAngles();
}
void PatternMovement::GrabRotationEnd()
{
    m_end = Driven().LocalEulerAngles();
}
void PatternMovement::GrabScaleInitial()
{
    m_initial = Driven().LocalScale();
}
void PatternMovement::GrabScaleEnd()
{
    m_end = Driven().LocalScale();
}

// Moving both ends keeps their difference. A running movement follows at its next step, since
// Value reads the fields afresh; spline points are unaffected.
void PatternMovement::ApplyOffset(const Vector3& offset)
{
    m_initial += offset;
    m_end += offset;
}

// The spline queries answer a missing spline with zero, not with an error.
Vector3 PatternMovement::GetSplinePoint(float t) const
{
    const Spline* spline = m_spline.Get();
    return spline ? spline->GetPoint(t) : Vector3(0.0f);
}

Vector3 PatternMovement::GetSplineDirection(float t) const
{
    const Spline* spline = m_spline.Get();
    return spline ? math::Normalized(spline->GetVelocity(t)) : Vector3(0.0f);
}

int PatternMovement::GetSplineCount() const
{
    const Spline* spline = m_spline.Get();
    return spline ? spline->CurveCount() : 0;
}
} // namespace VXGameplay

PLATFORM_COMPONENT(VXGameplay::PatternMovement, FIELD(m_type), FIELD(m_initial), FIELD(m_end), FIELD(m_pingpong),
                   FIELD(m_reversed), FIELD(m_duration), FIELD(m_loops), FIELD(m_curve), FIELD(m_initialTime),
                   FIELD(m_timeOffset), FIELD(m_playAtStart), FIELD(m_spline), FIELD(m_rotationDirectionVector),
                   FIELD(m_orientateToSplineDirection), FIELD(m_directionColour), FIELD(m_MovementTransform),
                   method("Pause", &Self::Pause), method("Stop", &Self::Stop))
