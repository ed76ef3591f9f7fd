/*
 * Evaluates and edits a path made of cubic Bezier curves stored in one point list, where each
 * anchor has one entry in a parallel mode list. Edits pass through StoreControlPoint and
 * EnforceMode, which keep handles and loop ends consistent. Evaluation maps t to a curve and a
 * local parameter, optionally through the length shares that Awake measures. Those shares are
 * measured with plain evaluation, so they do not depend on themselves. Points are stored in node
 * space and converted only at the public entry points, in world-space mode.
 */
#include "Spline.h"

#include "platform/app/Log.h"
#include "platform/scene/Node.h"

#include <algorithm>

#include <string>

namespace VXGameplay
{
using platform::Vector3;
namespace math = platform::math;

namespace
{
// Walking a curve in steps of a share of its parameter: no coarser than five steps (a usable length), no finer than
// a thousand (the cost grows with every step).
constexpr float COARSEST_STEP = 0.2f, FINEST_STEP = 0.001f;
// The accuracy the path's length shares are measured at once, when the path changes.
constexpr float DISTRIBUTION_ACCURACY = 100.0f;

// True means the index was rejected and logged, so callers return at once. An empty list rejects
// every index.
bool IndexOutside(const std::vector<Vector3>& points, int index, const char* operation)
{
    if (index >= 0 && index < static_cast<int>(points.size()))
        return false;
    platform::Log::Error(std::string("Spline.") + operation + ": control point index " + std::to_string(index) +
                         " is outside 0.." + std::to_string(static_cast<int>(points.size()) - 1));
    return true;
}
} // namespace

void Spline::Awake()
{
    // Must come first: the default shape supplies the points that the anchor count and the length
    // measurement below rely on.
    InitSpline();
    // Data files may leave the modes out: every anchor is then Free.
    size_t anchors = static_cast<size_t>(CurveCount() + 1);
    if (m_modes.size() < anchors)
        m_modes.resize(anchors, BezierControlPointMode::Free);
    CalculateDistribution();
}

void Spline::SetLoop(bool loop)
{
    m_loop = loop;
    if (!loop || m_points.empty() || m_modes.empty())
        return;
    // The first and last anchors are the same place in a loop, so they share one mode; the first
    // one's wins.
    m_modes.back() = m_modes.front();
    // Point 0 is stored as it is (never converted), so closing the loop never moves it.
    StoreControlPoint(0, m_points[0]);
}

Vector3 Spline::GetControlPoint(int index) const
{
    if (IndexOutside(m_points, index, "GetControlPoint"))
        return Vector3(0.0f);
    return m_points[static_cast<size_t>(index)];
}

void Spline::SetControlPoint(int index, Vector3 point)
{
    if (m_isInWorldSpace)
        point = GetNode().InverseTransformPoint(point);
    // StoreControlPoint expects stored coordinates, so the world-space conversion belongs here and
    // not inside it.
    StoreControlPoint(index, point);
}

void Spline::StoreControlPoint(int index, Vector3 point)
{
    if (IndexOutside(m_points, index, "SetControlPoint"))
        return;
    const int count = ControlPointCount();
    auto& p = m_points;
    if (index % 3 == 0)
    {
        // Taken before the point is overwritten below. Adding the same offset to the neighbouring
        // handles keeps the tangents' direction and length while the anchor moves.
        Vector3 delta = point - p[static_cast<size_t>(index)];
        if (m_loop && count >= 4)
        {
            if (index == 0)
            {
                // The seam has one handle on each side, at index 1 and count - 2. Both follow the
                // move, and the last anchor is set equal to the first.
                p[1] += delta;
                p[static_cast<size_t>(count - 2)] += delta;
                p[static_cast<size_t>(count - 1)] = point;
            }
            else if (index == count - 1)
            {
                p[0] = point;
                p[1] += delta;
                p[static_cast<size_t>(index - 1)] += delta;
            }
            else
            {
                p[static_cast<size_t>(index - 1)] += delta;
                p[static_cast<size_t>(index + 1)] += delta;
            }
        }
        else
        {
            if (index > 0)
                p[static_cast<size_t>(index - 1)] += delta;
            if (index + 1 < count)
                p[static_cast<size_t>(index + 1)] += delta;
        }
    }
    p[static_cast<size_t>(index)] = point;
    EnforceMode(index);
}

Spline::BezierControlPointMode Spline::GetControlPointMode(int index) const
{
    // Rounds to the anchor a point belongs to: indices 0 and 1 give mode 0, and 2, 3 and 4 give
    // mode 1.
    size_t modeIndex = static_cast<size_t>((index + 1) / 3);
    if (index < 0 || modeIndex >= m_modes.size())
    {
        platform::Log::Error("Spline.GetControlPointMode: control point index " + std::to_string(index) +
                             " has no mode");
        return BezierControlPointMode::Free;
    }
    return m_modes[modeIndex];
}

void Spline::SetControlPointMode(int index, BezierControlPointMode mode)
{
    size_t modeIndex = static_cast<size_t>((index + 1) / 3);
    if (index < 0 || modeIndex >= m_modes.size())
    {
        platform::Log::Error("Spline.SetControlPointMode: control point index " + std::to_string(index) +
                             " has no mode");
        return;
    }
    m_modes[modeIndex] = mode;
    if (m_loop)
    {
        if (modeIndex == 0)
            m_modes.back() = mode;
        else if (modeIndex == m_modes.size() - 1)
            m_modes.front() = mode;
    }
    EnforceMode(index);
}

// Restores the mode's rule around the anchor that owns `index` by rewriting one handle from the
// other. The handle on the side of `index` is kept and the opposite one is moved; for the anchor
// itself, the handle before it is kept.
void Spline::EnforceMode(int index)
{
    const int count = ControlPointCount();
    const int modeIndex = (index + 1) / 3;
    if (modeIndex < 0 || modeIndex >= static_cast<int>(m_modes.size()) || count < 4)
        return;
    BezierControlPointMode mode = m_modes[static_cast<size_t>(modeIndex)];
    // An open path's end anchors have only one handle.
    if (mode == BezierControlPointMode::Free ||
        (!m_loop && (modeIndex == 0 || modeIndex == static_cast<int>(m_modes.size()) - 1)))
        return;

    const int middle = modeIndex * 3;
    if (middle >= count)
        return;
    int fixedIndex;
    int enforcedIndex;
    if (index <= middle)
    {
        // At a loop's ends the missing neighbour is found across the seam. With seven points, the
        // anchor at 0 uses 5 as its previous handle, and the anchor at 6 uses 1 as its next.
        fixedIndex = middle - 1 < 0 ? count - 2 : middle - 1;
        enforcedIndex = middle + 1 >= count ? 1 : middle + 1;
    }
    else
    {
        fixedIndex = middle + 1 >= count ? 1 : middle + 1;
        enforcedIndex = middle - 1 < 0 ? count - 2 : middle - 1;
    }
    const Vector3 anchor = m_points[static_cast<size_t>(middle)];
    // Mirrored reflects the kept handle: anchor (2, 0, 0) and handle (1, 0, 0) put the other at
    // (3, 0, 0). Aligned takes only the direction and keeps the other handle's own distance, so
    // one that was 3 away lands at (5, 0, 0).
    Vector3 tangent = anchor - m_points[static_cast<size_t>(fixedIndex)];
    if (mode == BezierControlPointMode::Aligned)
        tangent = math::Normalized(tangent) * math::Distance(anchor, m_points[static_cast<size_t>(enforcedIndex)]);
    m_points[static_cast<size_t>(enforcedIndex)] = anchor + tangent;
}

// Turns a share of the path's length into a plain parameter by finding the curve where the running
// sum reaches t. With shares 0.25 and 0.75, t = 0.5 lies a third into the second curve, giving (1
// + 1/3) / 2, about 0.667. Inside a curve the mapping is linear, so only the time spent per curve
// is evened out, not the speed within it.
float Spline::DistributedParameter(float t) const
{
    const auto& d = m_segmentDistribution;
    const int n = CurveCount();
    if (d.empty() || n <= 0)
        return t;
    // A curve without length has share 0, and dividing by it must be avoided.
    auto share = [](float part, float whole) { return whole > 0.0f ? part / whole : 0.0f; };
    if (t <= d[0])
        return share(t, d[0]) / static_cast<float>(n);
    float before = d[0];
    const int entries = std::min(n, static_cast<int>(d.size()));
    for (int i = 1; i < entries; ++i)
    {
        if (before + d[static_cast<size_t>(i)] >= t)
            return (static_cast<float>(i) + share(t - before, d[static_cast<size_t>(i)])) / static_cast<float>(n);
        before += d[static_cast<size_t>(i)];
    }
    // The entries may sum to slightly less than 1: a parameter past their sum is the path's end.
    return 1.0f;
}

Vector3 Spline::GetPointInternal(float t, bool distributedEvaluation) const
{
    const int count = ControlPointCount();
    if (count < 4)
        return count > 0 ? m_points[0] : Vector3(0.0f);
    const auto& p = m_points;
    size_t i;
    float local;
    // The end is taken directly from the last four points, without consulting the length shares.
    if (t >= 1.0f)
    {
        i = static_cast<size_t>(count - 4);
        local = 1.0f;
    }
    else
    {
        const int n = CurveCount();
        float u = distributedEvaluation ? DistributedParameter(t) : t;
        // The whole part selects the curve and the fraction is the position on it: with two
        // curves, 0.75 gives 1.5, so the curve starting at point 3 is evaluated at 0.5.
        float f = math::Clamp01(u) * static_cast<float>(n);
        int k = static_cast<int>(f);
        local = f - static_cast<float>(k);
        // DistributedParameter can return 1 for a t below 1. Stepping back to the end of the last
        // curve keeps the four reads below inside the list.
        if (k >= n)
        {
            k = n - 1;
            local = 1.0f;
        }
        i = static_cast<size_t>(k * 3);
    }
    return GetPoint(p[i], p[i + 1], p[i + 2], p[i + 3], local);
}

Vector3 Spline::GetPoint(float t) const
{
    Vector3 point = GetPointInternal(t, m_distributedEvaluation);
    return m_isInWorldSpace ? GetNode().TransformPoint(point) : point;
}

Vector3 Spline::GetVelocity(float t) const
{
    const int count = ControlPointCount();
    if (count < 4)
        return Vector3(0.0f);
    const auto& p = m_points;
    size_t i;
    float local;
    if (t >= 1.0f)
    {
        i = static_cast<size_t>(count - 4);
        local = 1.0f;
    }
    else
    {
        const int n = CurveCount();
        float f = math::Clamp01(t) * static_cast<float>(n);
        int k = std::min(static_cast<int>(f), n - 1);
        local = f - static_cast<float>(k);
        i = static_cast<size_t>(k * 3);
    }
    // The derivative is taken by the curve's local parameter and is not multiplied by the number
    // of curves.
    return GetFirstDerivative(p[i], p[i + 1], p[i + 2], p[i + 3], local);
}

void Spline::AddPointAtIndex(int point)
{
    const int count = ControlPointCount();
    const int a = point * 3;
    // Curve 1 ends at point 3, so the index must name an existing end anchor; anything else leaves
    // the path unchanged.
    if (a <= 0 || a >= count || m_modes.empty())
        return;
    const Vector3 mid = (m_points[static_cast<size_t>(a - 3)] + m_points[static_cast<size_t>(a)]) * 0.5f;
    const Vector3 unitX(1.0f, 0.0f, 0.0f);
    // Inserts handle, anchor, handle between the curve's two old handles, so anchors stay at
    // multiples of 3. On the default shape, point 1 gives x values 1, 2, 1.5, 2.5, 3.5, 3, 4.
    m_points.insert(m_points.begin() + (a - 1), {mid - unitX, mid, mid + unitX});
    // The existing entries stay where they are: anchors past the new one take their successor's mode.
    m_modes.push_back(m_modes.back());
    EnforceMode(ControlPointCount() - 4);
    if (m_loop)
    {
        // The ends are made equal again, then the handles across the seam are brought back in line
        // with the shared mode.
        m_points.back() = m_points.front();
        m_modes.back() = m_modes.front();
        EnforceMode(0);
    }
}

void Spline::InitSpline()
{
    if (m_points.empty())
        Reset();
}

void Spline::Reset()
{
    m_points = {Vector3(1, 0, 0), Vector3(2, 0, 0), Vector3(3, 0, 0), Vector3(4, 0, 0)};
    m_modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
}

float Spline::AccuracyToStepSize(float accuracy)
{
    if (accuracy <= 0.0f)
        return COARSEST_STEP;
    // Accuracy 50 gives a step of 0.02, while 2 is held at 0.2 and 5000 at 0.001.
    return math::Clamp(1.0f / accuracy, FINEST_STEP, COARSEST_STEP);
}

float Spline::GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const
{
    const float step = AccuracyToStepSize(accuracy);
    // The two ends may come in either order and are cut to the path's range.
    const float lo = std::max(std::min(startNormalizedT, endNormalizedT), 0.0f);
    const float hi = std::min(std::max(startNormalizedT, endNormalizedT), 1.0f);
    // The step is a share of the range, not of the whole path: from 0.2 to 0.6 at accuracy 50 it
    // is 0.008.
    const float dt = (hi - lo) * step;
    Vector3 previous = GetPointInternal(lo, false);
    float length = 0.0f;
    if (dt > 0.0f)
    {
        for (float t = lo + dt; t < hi; t += dt)
        {
            Vector3 current = GetPointInternal(t, false);
            length += math::Distance(previous, current);
            previous = current;
        }
    }
    // The last chord covers whatever remains up to the end, so the range is closed even when the
    // steps do not divide it evenly. An empty range gives 0.
    return length + math::Distance(previous, GetPointInternal(hi, false));
}

// Stores each curve's length as a share of the whole: lengths 2 and 6 give 0.25 and 0.75. The
// total is measured with about 100 chords over the entire path, but each curve with about 100 of
// its own, so the shares sum only roughly to 1.
void Spline::CalculateDistribution()
{
    const int n = CurveCount();
    m_segmentDistribution.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
    if (n <= 0)
        return;
    const float total = GetLengthApproximately(0.0f, 1.0f, DISTRIBUTION_ACCURACY);
    for (int i = 0; i < n; ++i)
    {
        // A path of no length has no proportions: every curve gets an equal share.
        float curveLength =
            GetLengthApproximately(static_cast<float>(i) / static_cast<float>(n),
                                   static_cast<float>(i + 1) / static_cast<float>(n), DISTRIBUTION_ACCURACY);
        m_segmentDistribution[static_cast<size_t>(i)] =
            total > 0.0f ? curveLength / total : 1.0f / static_cast<float>(n);
    }
}

// Samples the path at even parameter steps, from 0 up to but not including 1, and keeps the
// nearest. Samples come from GetPoint, so worldPos has to be in the space that returns: world
// space in world-space mode, stored coordinates otherwise.
Vector3 Spline::FindClosestPoint(const Vector3& worldPos, float& normalizedT, float accuracy) const
{
    normalizedT = -1.0f;
    Vector3 best(0.0f);
    float bestDistance = 0.0f;
    const float step = AccuracyToStepSize(accuracy);
    for (float t = 0.0f; t < 1.0f; t += step)
    {
        Vector3 point = GetPoint(t);
        Vector3 offset = point - worldPos;
        // Squared distances rank the samples in the same order without a square root.
        float distance = glm::dot(offset, offset);
        // The -1 set above marks that no sample is held yet, so the first is taken whatever its
        // distance. On a tie the earlier parameter stays.
        if (normalizedT < 0.0f || distance < bestDistance)
        {
            bestDistance = distance;
            best = point;
            normalizedT = t;
        }
    }
    return best;
}

Vector3 Spline::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t)
{
    t = math::Clamp01(t);
    const float s = 1.0f - t;
    // The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return s * s * s * p0 + 3.0f * s * s * t * p1 + 3.0f * s * t * t * p2 + t * t * t * p3;
}

Vector3 Spline::GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t)
{
    t = math::Clamp01(t);
    const float s = 1.0f - t;
    // Three times a weighted mean of the control polygon's sides: the default shape, with sides of
    // (1, 0, 0), gives (3, 0, 0) at every t.
    return 3.0f * s * s * (p1 - p0) + 6.0f * s * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

Vector3 Spline::GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t)
{
    t = math::Clamp01(t);
    const float s = 1.0f - t;
    return s * s * p0 + 2.0f * s * t * p1 + t * t * p2;
}

Vector3 Spline::GetFirstDerivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t)
{
    // Unlike in the cubic version, t is used as given, so a value outside 0..1 extrapolates.
    return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
}
} // namespace VXGameplay

// The length shares are not listed as a field, because Awake measures them from the loaded points.
PLATFORM_COMPONENT(VXGameplay::Spline, FIELD(m_points), FIELD(m_modes), FIELD(m_loop), FIELD(m_distributedEvaluation),
                   FIELD(m_isInWorldSpace), FIELD(m_showDirection), FIELD(m_directionColour), FIELD(m_stepsPerCurve),
                   FIELD(m_directionScale), FIELD(m_renderWhenNotSelected))
