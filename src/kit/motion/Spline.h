#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/scene/Component.h"

#include <vector>

namespace VXGameplay
{
// A chain of cubic Bezier curves sharing their end points, in the space of its node. Points 0, 3, 6, ...
// are anchors; the two points between two anchors are that curve's handles.
class Spline final : public platform::Component
{
  public:
    enum class BezierControlPointMode
    {
        Free = 0,
        Aligned = 1,
        Mirrored = 2
    };

    std::vector<platform::Vector3> m_points;
    std::vector<BezierControlPointMode> m_modes;
    bool m_loop = false;
    bool m_distributedEvaluation = false;
    bool m_isInWorldSpace = false;
    bool m_showDirection = false;
    platform::Color m_directionColour = platform::Color::Green();
    int m_stepsPerCurve = 10;
    float m_directionScale = 0.5f;
    bool m_renderWhenNotSelected = false;
    std::vector<float> m_segmentDistribution;

    int ControlPointCount() const
    {
        return static_cast<int>(m_points.size());
    }
    int CurveCount() const
    {
        return (ControlPointCount() - 1) / 3;
    }
    bool Loop() const
    {
        return m_loop;
    }
    void SetLoop(bool loop);
    const std::vector<platform::Vector3>& Points() const
    {
        return m_points;
    }
    void SetPoints(std::vector<platform::Vector3> points)
    {
        m_points = std::move(points);
    }

    // The stored point, never converted.
    platform::Vector3 GetControlPoint(int index) const;
    // Moves a point (a world point in world-space mode), carrying an anchor's handles and keeping its mode.
    void SetControlPoint(int index, platform::Vector3 point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);

    // The point at t in [0, 1]; a world point in world-space mode.
    platform::Vector3 GetPoint(float t) const;
    // The point at t in stored coordinates, with or without the length distribution.
    platform::Vector3 GetPointInternal(float t, bool distributedEvaluation) const;
    // First derivative at plain t, in stored coordinates.
    platform::Vector3 GetVelocity(float t) const;

    // Splits curve `point` (counting from 1) at its chord's middle with a new anchor.
    void AddPointAtIndex(int point);
    bool IsInWorldSpace() const
    {
        return m_isInWorldSpace;
    }
    // Gives a spline without points its default shape.
    void InitSpline();
    // One straight curve from (1, 0, 0) to (4, 0, 0), both modes Free.
    void Reset();

    // Sum of chords between two parameters, about `accuracy` chords whatever the range.
    float GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy = 50.0f) const;
    // The nearest sampled point to worldPos; normalizedT receives its parameter (-1 when nothing was sampled).
    platform::Vector3 FindClosestPoint(const platform::Vector3& worldPos, float& normalizedT,
                                       float accuracy = 100.0f) const;

    bool ShowDirection() const
    {
        return m_showDirection;
    }
    bool RenderWhenNotSelected() const
    {
        return m_renderWhenNotSelected;
    }
    platform::Color GetDirectionColour() const
    {
        return m_directionColour;
    }
    float GetDirectionScale() const
    {
        return m_directionScale;
    }
    int GetDirectionStepSize() const
    {
        return m_stepsPerCurve;
    }

    static platform::Vector3 GetPoint(const platform::Vector3& p0, const platform::Vector3& p1,
                                      const platform::Vector3& p2, const platform::Vector3& p3, float t);
    static platform::Vector3 GetFirstDerivative(const platform::Vector3& p0, const platform::Vector3& p1,
                                                const platform::Vector3& p2, const platform::Vector3& p3, float t);
    static platform::Vector3 GetPoint(const platform::Vector3& p0, const platform::Vector3& p1,
                                      const platform::Vector3& p2, float t);
    static platform::Vector3 GetFirstDerivative(const platform::Vector3& p0, const platform::Vector3& p1,
                                                const platform::Vector3& p2, float t);

  protected:
    void Awake() override; // builds the length distribution

  private:
    void CalculateDistribution();
    void EnforceMode(int index);
    void StoreControlPoint(int index, platform::Vector3 point);
    float DistributedParameter(float t) const;
    static float AccuracyToStepSize(float accuracy);
};

PLATFORM_ENUM(Spline::BezierControlPointMode, {{"Free", Spline::BezierControlPointMode::Free},
                                               {"Aligned", Spline::BezierControlPointMode::Aligned},
                                               {"Mirrored", Spline::BezierControlPointMode::Mirrored}})
} // namespace VXGameplay
