#pragma once

#include "engine/core/enum_names.h"

namespace battle {

/// The size class that an actor's navigator and hit effects go by.
enum class GameCharacterSize { Small = 0, Medium = 1, Large = 2, Huge = 3 };
ENUM_NAMES(GameCharacterSize, Small, Medium, Large, Huge)

}  // namespace battle
