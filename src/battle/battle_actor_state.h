/*
 * Lists the states of an actor, from spawning to dying, and registers their names.
 */
#pragma once

#include "engine/core/enum_names.h"

#include <cstdint>

namespace battle {

enum class BattleActorState : std::uint8_t { Spawning = 0, Waiting = 1, Moving = 2, LookingAt = 3, Dying = 4 };
ENUM_NAMES(BattleActorState, Spawning, Waiting, Moving, LookingAt, Dying)

}  // namespace battle
