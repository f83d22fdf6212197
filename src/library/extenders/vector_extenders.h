#pragma once

#include "engine/math/random.h"

namespace library {
inline namespace Vector2Extender {

/// A point of the ground plane, lifted to height `y`.
constexpr engine::Vector3 ToVector3XZ(engine::Vector2 v, float y = 0.0f)
{
    return {v.x, y, v.y};
}
constexpr engine::Vector2 X(engine::Vector2 v, float x)
{
    return {x, v.y};
}
/// Between the two components, both included.
inline float GetRandom(engine::Vector2 v)
{
    return engine::Random::Range(v.x, v.y);
}

}  // namespace Vector2Extender

inline namespace Vector3Extender {

constexpr engine::Vector2 ToVector2XZ(engine::Vector3 v)
{
    return {v.x, v.z};
}

// The vector with one component replaced.
constexpr engine::Vector3 X(engine::Vector3 v, float x)
{
    return {x, v.y, v.z};
}
constexpr engine::Vector3 Y(engine::Vector3 v, float y)
{
    return {v.x, y, v.z};
}
constexpr engine::Vector3 Z(engine::Vector3 v, float z)
{
    return {v.x, v.y, z};
}

}  // namespace Vector3Extender
}  // namespace library
