#pragma once

#include "engine/core/enum_names.h"
#include "engine/math/vector.h"

namespace game {

/// Of a swipe, on the screen.
enum class Direction { Left = 0, Top = 1, Right = 2, Bottom = 3 };
ENUM_NAMES(Direction, Left, Top, Right, Bottom)

/// How far a drag has gone in that direction; below 0 when it has gone the other way.
float DistanceAlong(Direction direction, engine::Vector2 drag);

}  // namespace game
