#pragma once

#include "engine/math/vector.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

/// Starts as the identity. `a * b` turns by b, then by a; `q * vector` turns a vector.
using Quaternion = glm::quat;

inline constexpr Quaternion NoRotation{1.0f, 0.0f, 0.0f, 0.0f};

/// Degrees, composed roll (z), pitch (x), yaw (y). Positive yaw turns +z towards +x; positive pitch tips +z down.
Quaternion FromEuler(Vector3 degrees);
Quaternion FromEuler(float pitch, float yaw, float roll);
/// Each angle in [0, 360).
Vector3 ToEuler(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Aims +z along `forward`. The identity for a zero vector, and finite straight up or down.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vectors::Up);
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Inverse(Quaternion rotation);

/// In degrees.
float Angle(Quaternion a, Quaternion b);
bool Approximately(Quaternion a, Quaternion b);

// All take the shorter way round; the lerps normalise their result.
Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion LerpUnclamped(Quaternion from, Quaternion to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

/// Scales, then rotates, then translates.
Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale);

}  // namespace engine
