/*
 * Gives the platform its math vocabulary: short names for glm types, a plain colour and a ray, and
 * free functions in the math namespace that work on them. The functions take their inputs by value
 * or const reference and return new results, so nothing is changed in place and no call order
 * matters. Because the aliases are the glm types themselves, glm's own operators and functions
 * work on them directly.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace platform
{
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA with components in [0, 1].
struct Color
{
    // A default colour is opaque white.
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White()
    {
        return {1, 1, 1, 1};
    }
    static constexpr Color Black()
    {
        return {0, 0, 0, 1};
    }
    static constexpr Color Red()
    {
        return {1, 0, 0, 1};
    }
    static constexpr Color Green()
    {
        return {0, 1, 0, 1};
    }
    static constexpr Color Blue()
    {
        return {0, 0, 1, 1};
    }
    // Differs from Black only in alpha, so code that ignores alpha sees black.
    static constexpr Color Clear()
    {
        return {0, 0, 0, 0};
    }
    // Compares components exactly; blended colours can miss by a rounding error.
    bool operator==(const Color&) const = default;
};

struct Ray
{
    Vector3 origin{};
    // Not normalised here, so GetPoint measures in lengths of this vector: with (0, 0, 2),
    // distance 3 lies 6 units away.
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const
    {
        return origin + direction * distance;
    }
};

namespace math
{
constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;
// Vectors shorter than this are treated as having no direction by Normalized, Slerp and
// LookRotation.
constexpr float EPSILON = 1e-5f;

float Clamp(float value, float min, float max);
float Clamp01(float value);
int Clamp(int value, int min, int max);
float Lerp(float a, float b, float t); // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value); // 0 when a == b
// Meant for a maxDelta of zero or more; a negative one moves away from the target.
float MoveTowards(float current, float target, float maxDelta);
// Keeps the result between 0 and length, also for negative t.
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
float Sign(float value);     // 1 for zero and positive, -1 for negative
int RoundToInt(float value); // half to even
int FloorToInt(float value);
int CeilToInt(float value);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);

Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
// t outside [0, 1] carries on along the line past a or b.
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 Slerp(const Vector3& a, const Vector3& b, float t); // spherical blend of directions, magnitudes lerped
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Normalized(const Vector3& v); // zero vector stays zero
float Distance(const Vector3& a, const Vector3& b);
float Angle(const Vector3& from, const Vector3& to); // degrees, 0..180
// Positive when the turn from one vector to the other is counterclockwise about axis, in a
// right-handed sense: x to y about z is 90.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);

Color Lerp(const Color& a, const Color& b, float t);
Color LerpUnclamped(const Color& a, const Color& b, float t);

// Euler angles in degrees, applied z first, then x, then y.
Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
Vector3 ToEuler(const Quaternion& q); // each angle in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);
// A zero forward gives the identity; up only settles the roll and need not be at right angles to
// forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t); // t clamped
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b); // degrees
Quaternion Identity();

// Expects a unit rotation, since it is turned into a matrix without being normalised.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
} // namespace math
} // namespace platform
