/*
 * Compares, wraps, smooths and rounds single numbers. The angle functions rest on Repeat, which
 * brings a difference into one turn, and the int conversions all end in TruncateToInt, which deals
 * with NaN and overflow.
 */
#include "engine/math/scalar.h"

#include "engine/math/damping.h"

#include <algorithm>

namespace engine {

bool Approximately(float a, float b)
{
    // Relative to the larger number, with a tiny floor so that two zeros still pass the strict
    // comparison.
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(b - a) < tolerance;
}

float MoveTowards(float current, float target, float maxDelta)
{
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3.0f - 2.0f * t));
}

float Repeat(float value, float length)
{
    // Floor makes negatives wrap upwards: -30 with a length of 360 gives 330. The clamp removes
    // rounding past either end.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float PingPong(float value, float length)
{
    // For 5 and a length of 3, Repeat gives 5 and the result is 3 - 2 = 1, on the way back down.
    return length - std::abs(Repeat(value, 2.0f * length) - length);
}

float DeltaAngle(float from, float to)
{
    // From 10 to 350 the turn is 340, which becomes -20.
    const float turn = Repeat(to - from, 360.0f);
    return turn > 180.0f ? turn - 360.0f : turn;
}

float LerpAngle(float from, float to, float t)
{
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime)
{
    const Damping damping(smoothTime, deltaTime);
    // Limiting the offset limits the pull of the spring, and so the speed over a long distance.
    const float maxChange = maxSpeed * damping.SmoothTime;
    const float result = damping.Step(current, Clamp(current - target, -maxChange, maxChange), velocity);
    // Both sides agree only when the step has reached or passed the target; it then stops there
    // instead of swinging back.
    if ((target - current > 0.0f) != (result > target))
        return result;
    velocity = 0.0f;
    return target;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime)
{
    // The target is placed relative to `current`, so the result runs on past 0 or 360 without a
    // jump.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

int TruncateToInt(double value)
{
    // NaN would pass through Clamp, and casting it to int is undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<int>(Clamp(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int RoundToInt(double value)
{
    return TruncateToInt(std::nearbyint(value));
}

int CeilToInt(double value)
{
    return TruncateToInt(std::ceil(value));
}

int FloorToInt(double value)
{
    return TruncateToInt(std::floor(value));
}

}  // namespace engine
