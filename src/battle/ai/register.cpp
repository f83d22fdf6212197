/*
 * Adds the battle actors' AI, threat, movement and patrol area types to the registry it is given.
 */
#include "battle/ai/battle_actor_ai.h"
#include "battle/ai/battle_actor_threat.h"
#include "engine/data/type_registry.h"

namespace battle {

void RegisterAI(engine::TypeRegistry& types)
{
    types.Add<BattleActorAI, BattleActorThreat>();
    types.Add<ChaseAIMovement, PatrolAIMovement, PatrolAIArea>();
}

}  // namespace battle
