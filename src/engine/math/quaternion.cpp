/*
 * Builds, compares and blends rotations held as unit quaternions. Directions are normalised on the
 * way in, and those too short or parallel to define a turn fall back to the identity or to a
 * substitute axis. The blends and RotateTowards treat q and -q as the same rotation, and the
 * clamped versions only limit t before calling the unclamped ones.
 */
#include "engine/math/quaternion.h"

#include <algorithm>

namespace engine {
namespace {

float WrapDegrees(double radians)
{
    // Rounding noise just below 0 must not read back as almost a full turn.
    constexpr float Noise = 1e-4f;
    const auto degrees = static_cast<float>(radians * (180.0 / 3.14159265358979323846));
    return degrees < -Noise ? degrees + 360.0f : std::max(degrees, 0.0f);
}

/// A unit vector at right angles to `direction`, as near to +x as it can be.
Vector3 AnyPerpendicular(Vector3 direction)
{
    // This is zero when `direction` runs along x, and then +y is certain to be at right angles to
    // it.
    const Vector3 side = Normalized(ProjectOnPlane(Vectors::Right, direction));
    return side != Vectors::Zero ? side : Vectors::Up;
}

}  // namespace

Quaternion FromEuler(Vector3 degrees)
{
    const Vector3 radians = degrees * DegreesToRadians;
    return glm::angleAxis(radians.y, Vectors::Up) * glm::angleAxis(radians.x, Vectors::Right) *
           glm::angleAxis(radians.z, Vectors::Forward);
}

Quaternion FromEuler(float pitch, float yaw, float roll)
{
    return FromEuler({pitch, yaw, roll});
}

Vector3 ToEuler(Quaternion rotation)
{
    // Worked out in doubles, as the angles near straight up or down hang on very small components.
    // The columns are the turned x, y and z axes.
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3& right = axes[0];
    const glm::dvec3& up = axes[1];
    const glm::dvec3& forward = axes[2];

    // The cosine of the pitch, never negative, so the pitch stays within a quarter turn of level
    // before it is wrapped.
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = WrapDegrees(std::atan2(-forward.y, level));
    // Straight up or down, yaw and roll are the same turn; it is all reported as yaw.
    if (level < 1e-5)
        return {pitch, WrapDegrees(std::atan2(-right.z, right.x)), 0.0f};
    return {pitch, WrapDegrees(std::atan2(forward.x, forward.z)), WrapDegrees(std::atan2(right.y, up.y))};
}

Quaternion AngleAxis(float degrees, Vector3 axis)
{
    const Vector3 unit = Normalized(axis);
    return unit == Vectors::Zero ? NoRotation : glm::angleAxis(degrees * DegreesToRadians, unit);
}

Quaternion LookRotation(Vector3 forward, Vector3 up)
{
    forward = Normalized(forward);
    if (forward == Vectors::Zero)
        return NoRotation;
    // Zero when `up` is parallel to `forward`, which leaves the roll open.
    Vector3 right = Normalized(Cross(up, forward));
    if (right == Vectors::Zero)
        right = AnyPerpendicular(forward);
    // The up axis is rebuilt from the other two, so the `up` passed in need not be at right angles
    // to `forward`.
    return glm::normalize(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to)
{
    const Vector3 axis = Normalized(Cross(Normalized(from), Normalized(to)));
    if (axis != Vectors::Zero)
        return AngleAxis(Angle(from, to), axis);
    // Opposite directions have no single axis between them, so any perpendicular one serves for
    // the half turn. A zero vector gives a dot of 0 and no rotation.
    return Dot(from, to) < 0.0f ? AngleAxis(180.0f, AnyPerpendicular(from)) : NoRotation;
}

Quaternion Inverse(Quaternion rotation)
{
    // The conjugate is the inverse only at unit length.
    return glm::conjugate(rotation);
}

float Angle(Quaternion a, Quaternion b)
{
    // The dot is the cosine of half the angle, hence the doubling. Approximately also catches a
    // dot rounded above 1, for which acos would give NaN.
    return Approximately(a, b) ? 0.0f : 2.0f * std::acos(std::abs(glm::dot(a, b))) * RadiansToDegrees;
}

bool Approximately(Quaternion a, Quaternion b)
{
    // Lets through rotations up to about 0.16 degrees apart.
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

Quaternion Lerp(Quaternion from, Quaternion to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

Quaternion LerpUnclamped(Quaternion from, Quaternion to, float t)
{
    // A negative dot means the long way round, so `to` is negated. Sign gives 1 for a dot of 0,
    // which keeps `to` in the sum.
    return glm::normalize(from * (1.0f - t) + to * (Sign(glm::dot(from, to)) * t));
}

Quaternion Slerp(Quaternion from, Quaternion to, float t)
{
    return SlerpUnclamped(from, to, Clamp01(t));
}

Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t)
{
    return glm::normalize(glm::slerp(from, to, t));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees)
{
    const float angle = Angle(from, to);
    // Testing for 0 keeps the division valid even if `maxDegrees` is negative. At 90 degrees apart
    // with 30 allowed, t is a third.
    return angle == 0.0f || angle <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}

Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale)
{
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0.0f), Vector4(axes[1] * scale.y, 0.0f), Vector4(axes[2] * scale.z, 0.0f),
            Vector4(position, 1.0f)};
}

}  // namespace engine
