/*
 * Measures distance on the XZ plane, ignoring height: (0, 9, 0) and (3, 0, 4) are 5 apart.
 */
#pragma once

#include "engine/math/vector.h"

namespace library::Vector3Utils {

inline float SqrDistanceXZ(engine::Vector3 a, engine::Vector3 b)
{
    const float x = a.x - b.x;
    const float z = a.z - b.z;
    return x * x + z * z;
}

inline float DistanceXZ(engine::Vector3 a, engine::Vector3 b)
{
    return std::sqrt(SqrDistanceXZ(a, b));
}

}  // namespace library::Vector3Utils
