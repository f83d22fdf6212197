#pragma once

#include "engine/math/vector.h"

namespace library::RandomUtils {

/// An offset on the ground plane, uniform by area over the ring between the radii x and y.
engine::Vector3 InsideRingXZ(engine::Vector2 minMaxRadius);

}  // namespace library::RandomUtils
