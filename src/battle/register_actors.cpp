/*
 * Adds the battle itself, its actors with their detection, stats and UI, and the shared battle
 * resources to the type registry.
 */
#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/battle_actor_detection.h"
#include "battle/battle_actor_ui.h"
#include "battle/battle_resources.h"
#include "engine/data/type_registry.h"

namespace battle {

void RegisterActors(engine::TypeRegistry& types)
{
    types.Add<Battle>();
    types.Add<BattleActor>();
    types.Add<BattleActorDetection>();
    types.Add<BattleActorStats>();
    types.Add<BattleActorUI>();
    types.Add<BattleResources>();
}

}  // namespace battle
