#pragma once

#include "engine/core/enum_names.h"

namespace battle {

/// Player and Ally form the player's side; Enemy is the hostile one.
enum class BattleActorTeam { Player = 0, Ally = 1, Enemy = 2 };
ENUM_NAMES(BattleActorTeam, Player, Ally, Enemy)

}  // namespace battle
