#pragma once

#include "engine/math/scalar.h"

#include <glm/glm.hpp>

namespace engine {

// The world is left-handed: x right, y up, z forward. GLM's `==` is exact; game rules compare with Approximately.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Matrix4 = glm::mat4;

namespace Vectors {
inline constexpr Vector3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Back{0.0f, 0.0f, -1.0f};
}  // namespace Vectors

inline float Dot(Vector2 a, Vector2 b)
{
    return a.x * b.x + a.y * b.y;
}
inline float Dot(Vector3 a, Vector3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 Cross(Vector3 a, Vector3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float SqrLength(Vector2 v)
{
    return Dot(v, v);
}
inline float SqrLength(Vector3 v)
{
    return Dot(v, v);
}
inline float Length(Vector2 v)
{
    return std::sqrt(SqrLength(v));
}
inline float Length(Vector3 v)
{
    return std::sqrt(SqrLength(v));
}
inline float Distance(Vector2 a, Vector2 b)
{
    return Length(a - b);
}
inline float Distance(Vector3 a, Vector3 b)
{
    return Length(a - b);
}

/// A unit vector, or zero for a length of 1e-5 or less.
Vector2 Normalized(Vector2 v);
Vector3 Normalized(Vector3 v);
/// True below a squared distance of 1e-10.
bool Approximately(Vector2 a, Vector2 b);
bool Approximately(Vector3 a, Vector3 b);

Vector2 Lerp(Vector2 from, Vector2 to, float t);
Vector3 Lerp(Vector3 from, Vector3 to, float t);
Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t);
Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t);
Vector2 ClampLength(Vector2 v, float maxLength);
Vector3 ClampLength(Vector3 v, float maxLength);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);

/// The unsigned angle in degrees; 0 when either vector is too short to have a direction.
float Angle(Vector2 a, Vector2 b);
float Angle(Vector3 a, Vector3 b);
float SignedAngle(Vector2 from, Vector2 to);
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

Vector3 Project(Vector3 v, Vector3 onto);
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
Vector3 Reflect(Vector3 v, Vector3 unitNormal);

}  // namespace engine
