/*
 * Adds this folder's listed types to the type registry in one call, including two nested in other
 * classes.
 */
#include "engine/data/type_registry.h"
#include "game/interactable/battle_hit_interactable.h"
#include "game/interactable/interactable.h"
#include "game/interactable/npc_interactable.h"

namespace game {

void RegisterInteractable(engine::TypeRegistry& types)
{
    types.Add<Interactable::RemoteTriggerListener, BattleHitInteractable::HitTrigger, NPCInteractable>();
}

}  // namespace game
