#pragma once

#include "engine/core/enum_names.h"

namespace library {

/// A character's size class, which is also the index of its agent type.
enum class NavigatorSize { Small = 0, Medium = 1, Large = 2 };
ENUM_NAMES(NavigatorSize, Small, Medium, Large)

}  // namespace library
