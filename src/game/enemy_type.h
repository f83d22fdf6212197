/*
 * Gives the four enemy kinds explicit numbers and passes their names to ENUM_NAMES.
 */
#pragma once

#include "engine/core/enum_names.h"

namespace game {

enum class EnemyType { Fast = 0, Shield = 1, Strong = 2, Weak = 3 };
ENUM_NAMES(EnemyType, Fast, Shield, Strong, Weak)

}  // namespace game
