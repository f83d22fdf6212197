/*
 * Supplies the vector operations that need more than a line of arithmetic or a guard against
 * vanishing lengths. Private templates hold the work that the 2D and 3D overloads share.
 * SmoothDamp leaves its state in the caller's `velocity`, which must be passed back unchanged at
 * the next step.
 */
#include "engine/math/vector.h"

#include "engine/math/damping.h"

namespace engine {
namespace {

constexpr float ShortestLength = 1e-5f;
// Vectors count as equal when their difference is shorter than the shortest length that can be
// normalised.
constexpr float EqualSqrDistance = ShortestLength * ShortestLength;

template <class Vector>
Vector UnitOrZero(Vector v)
{
    const float length = Length(v);
    return length > ShortestLength ? v / length : Vector(0.0f);
}

// Comparing squares saves the root for vectors that are short enough, and a zero vector never
// reaches the division. `maxLength` must not be negative, as its square would hide the sign.
template <class Vector>
Vector Shortened(Vector v, float maxLength)
{
    return SqrLength(v) > maxLength * maxLength ? v / Length(v) * maxLength : v;
}

template <class Vector>
float AngleBetween(Vector a, Vector b)
{
    const float lengths = std::sqrt(SqrLength(a) * SqrLength(b));
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    return lengths < 1e-15f ? 0.0f : std::acos(Clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * RadiansToDegrees;
}

}  // namespace

Vector2 Normalized(Vector2 v)
{
    return UnitOrZero(v);
}
Vector3 Normalized(Vector3 v)
{
    return UnitOrZero(v);
}
bool Approximately(Vector2 a, Vector2 b)
{
    return SqrLength(a - b) < EqualSqrDistance;
}
bool Approximately(Vector3 a, Vector3 b)
{
    return SqrLength(a - b) < EqualSqrDistance;
}
Vector2 Lerp(Vector2 from, Vector2 to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}
Vector3 Lerp(Vector3 from, Vector3 to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}
Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t)
{
    return from + (to - from) * t;
}
Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t)
{
    return from + (to - from) * t;
}
Vector2 ClampLength(Vector2 v, float maxLength)
{
    return Shortened(v, maxLength);
}
Vector3 ClampLength(Vector3 v, float maxLength)
{
    return Shortened(v, maxLength);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance)
{
    const float distance = Distance(current, target);
    // Returning `target` itself makes the arrival exact, and the test for 0 prevents 0 / 0 when
    // `maxDistance` is negative.
    return distance == 0.0f || distance <= maxDistance ? target : current + (target - current) / distance * maxDistance;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime)
{
    const Damping damping(smoothTime, deltaTime);
    // A shortened offset makes the spring aim at a nearer point on the way to the target, which
    // caps the speed.
    const Vector3 result =
        damping.Step(current, ClampLength(current - target, maxSpeed * damping.SmoothTime), velocity);
    // A positive dot means that the result lies beyond the target as seen from `current`.
    if (Dot(target - current, result - target) > 0.0f) {
        velocity = Vectors::Zero;
        return target;
    }
    return result;
}

float Angle(Vector2 a, Vector2 b)
{
    return AngleBetween(a, b);
}
float Angle(Vector3 a, Vector3 b)
{
    return AngleBetween(a, b);
}
float SignedAngle(Vector2 from, Vector2 to)
{
    // Positive from +x towards +y. Opposite vectors give a cross product of 0 and so +180.
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
{
    // Positive when the cross product points to the same side as `axis`: from +z to +x about +y is
    // +90.
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vector3 Project(Vector3 v, Vector3 onto)
{
    const float sqrLength = SqrLength(onto);
    // Dividing by the squared length lets `onto` have any length; one too close to zero has no
    // direction to project on.
    return sqrLength < std::numeric_limits<float>::min() ? Vectors::Zero : onto * (Dot(v, onto) / sqrLength);
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal)
{
    // A zero normal leaves `v` as it is.
    return v - Project(v, normal);
}
Vector3 Reflect(Vector3 v, Vector3 unitNormal)
{
    // Takes the part along the normal away twice: (1, -1, 0) off +y becomes (1, 1, 0). A normal of
    // another length would scale that part wrongly.
    return v - unitNormal * (2.0f * Dot(v, unitNormal));
}

}  // namespace engine
