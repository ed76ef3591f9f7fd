/*
 * Builds curves from keys sorted by time and evaluates them with cubic Hermite interpolation. The
 * constructor sorts the keys and AddKey inserts in order, and Evaluate relies on that order for
 * its binary search. The named presets go through the same factories and constructor.
 */
#include "AnimationCurve.h"

#include <algorithm>

#include <cmath>

namespace platform
{
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys))
{
    // A stable sort keeps keys of equal time in the order given, which decides the value on each
    // side of a jump.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    // Equal times would divide by zero, so the slope falls back to 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value)
{
    return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

bool AnimationCurve::FromPreset(const std::string& name, AnimationCurve& out)
{
    if (name == "linear")
        out = Linear();
    else if (name == "easeInOut")
        out = EaseInOut();
    else if (name == "easeIn")
        out = AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 2}});
    else if (name == "easeOut")
        out = AnimationCurve({{0, 0, 2, 2}, {1, 1, 0, 0}});
    else if (name == "constant" || name == "one")
        out = Constant(0, 1, 1);
    else if (name == "zero")
        out = Constant(0, 1, 0);
    else
        return false;
    return true;
}

void AnimationCurve::AddKey(const Keyframe& key)
{
    auto it =
        std::upper_bound(m_keys.begin(), m_keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    m_keys.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_keys.empty())
        return 0.0f;
    // NaN (a 0/0 progress) compares false with every key and would run the key search off the end.
    if (m_keys.size() == 1 || time <= m_keys.front().time || std::isnan(time))
        return m_keys.front().value;
    if (time >= m_keys.back().time)
        return m_keys.back().value;
    // The checks above leave a time strictly between the first and last keys, so the result is
    // neither begin nor end and the key before it exists.
    auto it =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0.0f)
        return k1.value;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent))
        return k0.value; // stepped segment
    float t = (time - k0.time) / dt;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    // Tangents are slopes per unit of time, so dt scales them to the segment. Linear(0, 0, 2, 4)
    // has slope 2; at time 0.5, t is 0.25 and the terms 0.5625 + 0.625 - 0.1875 give 1.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}
} // namespace platform
