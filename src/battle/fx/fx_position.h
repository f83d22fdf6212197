#pragma once

#include "engine/core/enum_names.h"

namespace battle {

/// An anchor on an actor's body. Bottom rises with a flying body, while Ground stays below it.
enum class FXPosition { Top = 0, Center = 1, Bottom = 2, Ground = 3, Head = 4 };
ENUM_NAMES(FXPosition, Top, Center, Bottom, Ground, Head)

}  // namespace battle
