/*
 * Defines three ranks, whose explicit values have gaps, and their names.
 */
#pragma once

#include "engine/core/enum_names.h"

namespace battle {

enum class GameCharacterRank { Normal = 16, Boss = 13, Summon = 1 };
ENUM_NAMES(GameCharacterRank, Normal, Boss, Summon)

}  // namespace battle
