#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace engine {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float DegreesToRadians = Pi / 180.0f;
inline constexpr float RadiansToDegrees = 180.0f / Pi;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

/// Tests the lower bound first and lets NaN through. Unlike std::clamp, it accepts crossed bounds.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max)
{
    return value < min ? min : value > max ? max : value;
}

constexpr float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float from, float to, float t)
{
    return from + (to - from) * t;
}

constexpr float Lerp(float from, float to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the ends, in [0, 1]; 0 for equal ends.
constexpr float InverseLerp(float from, float to, float value)
{
    return from != to ? Clamp01((value - from) / (to - from)) : 0.0f;
}

/// 1 for zero and above, else -1.
constexpr float Sign(float value)
{
    return value >= 0.0f ? 1.0f : -1.0f;
}

bool Approximately(float a, float b);
float MoveTowards(float current, float target, float maxDelta);
float SmoothStep(float from, float to, float t);
/// Wraps `value` into [0, length].
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn from one angle to another, in degrees within (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);

/// One step of critically damped smoothing. `velocity` is the state that the caller keeps between steps.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

// Conversions to int saturate at the ends of its range, and give 0 for NaN.
int TruncateToInt(double value);
int RoundToInt(double value);  ///< Halves go to the even neighbour.
int CeilToInt(double value);
int FloorToInt(double value);

}  // namespace engine
