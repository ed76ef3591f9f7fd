/*
 * Stateless helpers for numbers, vectors, colours and rotations, built on glm. Callers pass and
 * receive angles in degrees; radians appear only inside the functions. Clamped blends limit t with
 * Clamp01 and, for some types, hand over to the unclamped form. Vectors too short to have a
 * direction are caught by small thresholds, so most divisions by a length are guarded. Rotations
 * share one convention: Euler composes y * x * z, ToEuler takes that same product apart, and
 * LookRotation turns +z towards the given direction.
 */
#include "Math.h"

#include <algorithm>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace platform::math
{
// A NaN fails both comparisons and comes back unchanged.
float Clamp(float value, float min, float max)
{
    return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}
int Clamp(int value, int min, int max)
{
    return value < min ? min : (value > max ? max : value);
}
float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value)
{
    // Avoids dividing by zero. The range may also run downwards: from 10 to 0, the value 2.5 gives
    // -7.5 / -10 = 0.75.
    if (a == b)
        return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta)
{
    // Returning the target itself prevents overshoot and gives an exact end value that callers can
    // compare with.
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length)
{
    // floor wraps negative input upwards: -30 with length 360 gives 330. The clamp catches
    // rounding just outside the range; length must be positive.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length)
{
    // One period covers the way up and back: t 5 with length 3 gives 3 - |5 - 3| = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    // The weight 3t² - 2t³ is flat at both ends; t 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b)
{
    // The tolerance grows with the larger magnitude, about 0.001 at 1000. The tiny fixed floor is
    // what lets zero match zero under the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.0f);
}

float Sign(float value)
{
    return value >= 0.0f ? 1.0f : -1.0f;
}
int RoundToInt(float value)
{
    return static_cast<int>(std::nearbyint(value));
}
int FloorToInt(float value)
{
    // A bare cast would cut towards zero; floor takes -1.5 to -2.
    return static_cast<int>(std::floor(value));
}
int CeilToInt(float value)
{
    return static_cast<int>(std::ceil(value));
}

float DeltaAngle(float current, float target)
{
    // The short way round, in (-180, 180]: 350 to 10 gives 20, and 10 to 350 gives 340 - 360 =
    // -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t)
{
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t)
{
    return a + (b - a) * Clamp01(t);
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t)
{
    return a + (b - a) * t;
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t)
{
    t = Clamp01(t);
    float lenA = glm::length(a);
    float lenB = glm::length(b);
    if (lenA < EPSILON || lenB < EPSILON)
        return Lerp(a, b, t);
    Vector3 dirA = a / lenA;
    Vector3 dirB = b / lenB;
    float dot = Clamp(glm::dot(dirA, dirB), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    // The part of dirB at right angles to dirA spans the turn. It vanishes for parallel or
    // opposite directions, and then dirA is kept and only the length blends.
    Vector3 relative = dirB - dirA * dot;
    float relLen = glm::length(relative);
    Vector3 dir = relLen < EPSILON ? dirA : dirA * std::cos(theta) + (relative / relLen) * std::sin(theta);
    return dir * LerpUnclamped(lenA, lenB, t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance)
{
    Vector3 delta = target - current;
    float dist = glm::length(delta);
    if (dist <= maxDistance || dist == 0.0f)
        return target;
    return current + delta / dist * maxDistance;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength)
{
    float len = glm::length(v);
    return len > maxLength && len > 0.0f ? v / len * maxLength : v;
}

Vector3 Normalized(const Vector3& v)
{
    float len = glm::length(v);
    return len > EPSILON ? v / len : Vector3(0.0f);
}

float Distance(const Vector3& a, const Vector3& b)
{
    return glm::length(a - b);
}

float Angle(const Vector3& from, const Vector3& to)
{
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    // Too short to have a direction. Below, the clamp keeps rounding from pushing acos out of its
    // domain and returning NaN.
    if (denom < 1e-15f)
        return 0.0f;
    return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * RAD2DEG;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
{
    float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal)
{
    float sq = glm::dot(normal, normal);
    if (sq < 1e-15f)
        return v;
    // Dividing by the squared length lets the normal have another length than 1: (1, 2, 3) with
    // normal (0, 2, 0) gives (1, 0, 3).
    return v - normal * (glm::dot(v, normal) / sq);
}

Vector3 Reflect(const Vector3& direction, const Vector3& normal)
{
    // Nothing is divided out here, so the normal must have unit length.
    return direction - 2.0f * glm::dot(direction, normal) * normal;
}

Color Lerp(const Color& a, const Color& b, float t)
{
    return LerpUnclamped(a, b, Clamp01(t));
}

Color LerpUnclamped(const Color& a, const Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quaternion Euler(const Vector3& degrees)
{
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Euler(float x, float y, float z)
{
    // z first, then x, then y: q = qy * qx * qz.
    Quaternion qx = glm::angleAxis(x * DEG2RAD, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(y * DEG2RAD, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(z * DEG2RAD, Vector3(0, 0, 1));
    return qy * qx * qz;
}

static float WrapDegrees(float a)
{
    a = std::fmod(a, 360.0f);
    if (a < 0.0f)
        a += 360.0f;
    // Angles a hair under a full turn become 0, so a rounding error of -0.00001 does not read as
    // almost 360.
    if (a >= 360.0f - 1e-4f)
        a = 0.0f;
    return a;
}

Vector3 ToEuler(const Quaternion& qIn)
{
    Quaternion q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its elements.
    glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
    // asin covers only -90 to 90 degrees, so angles may come back in another form: Euler(120, 0,
    // 0) reads as about (60, 180, 180), the same rotation.
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::fabs(sinX) < 0.99999f)
    {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        // Gimbal lock: fold the whole remaining turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(x * RAD2DEG), WrapDegrees(y * RAD2DEG), WrapDegrees(z * RAD2DEG)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis)
{
    return glm::angleAxis(degrees * DEG2RAD, Normalized(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up)
{
    Vector3 f = Normalized(forward);
    if (glm::length(f) < EPSILON)
        return Identity();
    Vector3 r = glm::cross(up, f);
    // When up is parallel to forward the cross product vanishes; y replaces it, or x if forward is
    // itself nearly vertical.
    if (glm::length(r) < EPSILON)
        r = glm::cross(std::fabs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    r = Normalized(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to)
{
    return glm::rotation(Normalized(from), Normalized(to));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t)
{
    Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, end, t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t)
{
    // q and -q are the same rotation. Without the flip, blending a with -a would pass through zero
    // length halfway.
    Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::lerp(a, end, Clamp01(t)));
}

float Angle(const Quaternion& a, const Quaternion& b)
{
    float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // The dot gives half the angle, hence the doubling. Differences under about 0.16 degrees count
    // as 0, and RotateTowards then finishes the turn at once.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * RAD2DEG;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees)
{
    float angle = Angle(from, to);
    if (angle == 0.0f)
        return to;
    // Turning at most 30 of 90 degrees gives t = 1/3; the cap at 1 stops overshoot.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Identity()
{
    return Quaternion(1, 0, 0, 0);
}

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    // Scaling the columns applies scale before rotation: (1, 0, 0) scaled by 2, turned 90 degrees
    // about z and moved by (5, 0, 0) lands at (5, 2, 0).
    Matrix4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}
} // namespace platform::math
