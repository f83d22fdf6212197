#include "engine/data/type_registry.h"
#include "game/game.h"
#include "game/game_resources.h"
#include "game/settings.h"
#include "game/version_infos.h"
#include "game/vibration_haptic.h"

namespace game {

void RegisterRoot(engine::TypeRegistry& types)
{
    types.Add<Game, GameResources, Settings, VersionInfos, VibrationHaptic>();
}

}  // namespace game
