/*
 * Adds the types that lie directly in this folder, as one step of RegisterGame. The subfolders
 * have functions of their own.
 */
#include "engine/data/type_registry.h"
#include "game/game.h"
#include "game/game_resources.h"
#include "game/player_grid.h"
#include "game/settings.h"
#include "game/upgrade.h"
#include "game/version_infos.h"
#include "game/vibration_haptic.h"

namespace game {

void RegisterRoot(engine::TypeRegistry& types)
{
    types.Add<Game, GameResources, PlayerGrid, Settings, Upgrade, VersionInfos, VibrationHaptic>();
}

}  // namespace game
