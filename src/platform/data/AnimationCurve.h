#pragma once

#include <string>
#include <vector>

namespace platform
{
struct Keyframe
{
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A keyframed float curve with Hermite segments; clamped to the end values outside its keys.
class AnimationCurve
{
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Presets by name: "linear", "easeInOut", "easeIn", "easeOut", "constant", "one", "zero".
    static bool FromPreset(const std::string& name, AnimationCurve& out);
    static AnimationCurve Linear(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);
    static AnimationCurve EaseInOut(float timeStart = 0, float valueStart = 0, float timeEnd = 1, float valueEnd = 1);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const; // 0 for a curve without keys
    const std::vector<Keyframe>& Keys() const
    {
        return m_keys;
    }
    size_t Length() const
    {
        return m_keys.size();
    }
    void AddKey(const Keyframe& key);

  private:
    std::vector<Keyframe> m_keys;
};
} // namespace platform
