/*
 * Draws a random direction and radius around the vertical axis.
 */
#include "library/utils/random_utils.h"

#include "engine/math/quaternion.h"
#include "engine/math/random.h"

namespace library::RandomUtils {

using namespace engine;

Vector3 InsideRingXZ(Vector2 minMaxRadius)
{
    // A zero outer radius would be divided by below.
    if (Approximately(minMaxRadius, Vector2(0.0f)) || minMaxRadius.y == 0.0f)
        return Vectors::Zero;

    const float innerShare = minMaxRadius.x / minMaxRadius.y;
    // Area grows with the squared radius: radii 1 and 2 draw from 0.25 to 1, and the root gives
    // back 1 to 2.
    const float areaShare = Random::Range(innerShare * innerShare, 1.0f);
    const float angle = Random::Value() * 360.0f;
    return FromEuler(0.0f, angle, 0.0f) * Vectors::Forward * (std::sqrt(areaShare) * minMaxRadius.y);
}

}  // namespace library::RandomUtils
