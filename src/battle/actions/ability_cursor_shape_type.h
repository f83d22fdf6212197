#pragma once

#include "engine/core/enum_names.h"

namespace battle {

/// Which pair of cursor originals an ability uses.
enum class AbilityCursorShapeType { None = 0, Circle = 1, Cone = 2, Rectangle = 3, Ring = 4, Arrow = 5 };
ENUM_NAMES(AbilityCursorShapeType, None, Circle, Cone, Rectangle, Ring, Arrow)

}  // namespace battle
