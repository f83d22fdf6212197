#pragma once

#include "engine/core/enum_names.h"

namespace game {

/// Of a swipe, on the screen.
enum class Direction { Left = 0, Top = 1, Right = 2, Bottom = 3 };
ENUM_NAMES(Direction, Left, Top, Right, Bottom)

}  // namespace game
