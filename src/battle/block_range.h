#pragma once

#include "engine/core/enum_names.h"

namespace battle {

/// The frontal cone in which an actor blocks hits: about 26, 41 and 84 degrees to either side.
enum class BlockRange { None = 0, Narrow = 1, Medium = 2, Wide = 3 };
ENUM_NAMES(BlockRange, None, Narrow, Medium, Wide)

}  // namespace battle
