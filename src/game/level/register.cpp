/*
 * Adds the level and its loader to the type registry.
 */
#include "engine/data/type_registry.h"
#include "game/level/game_level.h"
#include "game/level/game_level_loader.h"

namespace game {

void RegisterLevel(engine::TypeRegistry& types)
{
    types.Add<GameLevel, GameLevelLoader>();
}

}  // namespace game
