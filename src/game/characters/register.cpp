/*
 * Adds the character components to the given type registry in one call: ranges, their targets, the
 * character, its player marker and the pusher.
 */
#include "engine/data/type_registry.h"
#include "game/characters/action_range.h"
#include "game/characters/action_range_target.h"
#include "game/characters/game_character.h"
#include "game/characters/player_info.h"
#include "game/characters/push_character.h"

namespace game {

void RegisterCharacters(engine::TypeRegistry& types)
{
    types.Add<ActionRange, ActionRangeTarget, GameCharacter, PlayerInfo, PushCharacter>();
}

}  // namespace game
