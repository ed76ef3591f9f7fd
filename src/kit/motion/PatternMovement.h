#pragma once

#include "Spline.h"

#include "platform/data/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Delegate.h"

namespace VXGameplay
{
// Animates one node by itself: blends its local rotation, scale or position between two values, or moves
// it along a spline, over a duration with a curve, repetitions, ping-pong and a phase offset; or just waits.
class PatternMovement final : public platform::Component
{
  public:
    enum class TYPE
    {
        DELAY = 0,
        ROTATION = 1,
        SCALE = 2,
        POSITION = 3,
        SPLINE = 4
    };
    // The up axis used when facing along the spline, from the driven node's own axes.
    enum class DirectionVector
    {
        UP = 0,
        DOWN = 1,
        FORWARD = 2,
        BACKWARD = 3,
        LEFT = 4,
        RIGHT = 5
    };
    using FinishedCallback = platform::Callback<float>; // receives the leftover time in seconds

    TYPE m_type = TYPE::DELAY;
    platform::Vector3 m_initial{0.0f};
    platform::Vector3 m_end{1.0f, 1.0f, 1.0f};
    bool m_pingpong = false;
    bool m_reversed = false;
    float m_duration = 0.0f;
    int m_loops = 0; // repetitions after the first run; negative repeats forever
    platform::AnimationCurve m_curve;
    float m_initialTime = 0.0f; // phase offset, seconds
    float m_timeOffset = 0.0f;  // extra time when the movement starts by itself
    bool m_playAtStart = false;
    platform::Weak<Spline> m_spline;
    DirectionVector m_rotationDirectionVector = DirectionVector::UP;
    bool m_orientateToSplineDirection = false;
    platform::Color m_directionColour = platform::Color::Green();
    float m_timer = 0.0f;
    bool m_active = false;
    bool m_internalReversed = false;
    int m_currentLoops = 0;
    FinishedCallback m_callback;
    float m_speedMultiplier = 1.0f;
    platform::Weak<platform::Node> m_MovementTransform;

    // Starts in the direction m_reversed gives.
    void Play(FinishedCallback callback, float timeOffset = 0.0f, float speedMultiplier = 1.0f);
    // Starts in the direction opposite to m_reversed.
    void PlayBackwards(FinishedCallback callback, float timeOffset = 0.0f, float speedMultiplier = 1.0f);
    // Stops and rewinds; with reset the node goes back to the start value.
    void Stop(bool reset = true);
    // Stops where it is; a later Play starts over.
    void Pause()
    {
        m_active = false;
    }
    void SetMovementTarget(platform::Node* trans)
    {
        m_MovementTransform = trans;
    }
    void SetLoops(int loops)
    {
        m_loops = loops;
    }

    int Loops() const
    {
        return m_loops;
    }
    TYPE PatternType() const
    {
        return m_type;
    }
    bool PlayAtStart() const
    {
        return m_playAtStart;
    }
    float Duration() const
    {
        return m_duration;
    }
    const platform::Vector3& Initial() const
    {
        return m_initial;
    }
    const platform::Vector3& End() const
    {
        return m_end;
    }
    DirectionVector RotationDirectionVector() const
    {
        return m_rotationDirectionVector;
    }
    void SetRotationDirectionVector(DirectionVector direction)
    {
        m_rotationDirectionVector = direction;
    }
    bool Orientate() const
    {
        return m_orientateToSplineDirection;
    }
    void SetOrientate(bool orientate)
    {
        m_orientateToSplineDirection = orientate;
    }
    platform::Vector3 GetStart() const
    {
        return m_initial;
    }
    platform::Vector3 GetEnd() const
    {
        return m_end;
    }
    TYPE GetPatternType() const
    {
        return m_type;
    }
    bool IsActive() const
    {
        return m_active;
    }

    void GrabRotationInitial();
    void GrabRotationEnd();
    void GrabScaleInitial();
    void GrabScaleEnd();
    void SetPositionInitial(const platform::Vector3& pos)
    {
        m_initial = pos;
    }
    void SetPositionEnd(const platform::Vector3& pos)
    {
        m_end = pos;
    }
    void ApplyOffset(const platform::Vector3& offset);

    platform::Vector3 GetSplinePoint(float t) const;
    platform::Vector3 GetSplineDirection(float t) const; // unit length
    int GetSplineCount() const;

    void SetEditorValues(const platform::Color& direction)
    {
        m_directionColour = direction;
    }
    platform::Color GetSplineDirectionColour() const
    {
        return m_directionColour;
    }

    // Gives control to a Pattern on the same node: no self-start, loops or ping-pong of its own.
    void HandControlToPattern();
    // The leftover time this movement starts with already covers the current frame: it is not advanced
    // again until the next one, so a sequence does not count the hand-over frame twice.
    void HoldUntilNextFrame();

  protected:
    void Awake() override;
    void Start() override;  // self-starts when m_playAtStart is set
    void Update() override; // one step of the running movement

  private:
    void StartMovement(FinishedCallback callback, bool reversed, float timeOffset, float speedMultiplier);
    platform::Node& Driven() const;
    platform::Vector3 Value(float ratio) const;
    bool Apply(float ratio);
    bool SetupError(const char* what);

    int m_heldFrame = -1;
};

PLATFORM_ENUM(PatternMovement::TYPE, {{"DELAY", PatternMovement::TYPE::DELAY},
                                      {"ROTATION", PatternMovement::TYPE::ROTATION},
                                      {"SCALE", PatternMovement::TYPE::SCALE},
                                      {"POSITION", PatternMovement::TYPE::POSITION},
                                      {"SPLINE", PatternMovement::TYPE::SPLINE}})
PLATFORM_ENUM(PatternMovement::DirectionVector, {{"UP", PatternMovement::DirectionVector::UP},
                                                 {"DOWN", PatternMovement::DirectionVector::DOWN},
                                                 {"FORWARD", PatternMovement::DirectionVector::FORWARD},
                                                 {"BACKWARD", PatternMovement::DirectionVector::BACKWARD},
                                                 {"LEFT", PatternMovement::DirectionVector::LEFT},
                                                 {"RIGHT", PatternMovement::DirectionVector::RIGHT}})
} // namespace VXGameplay
