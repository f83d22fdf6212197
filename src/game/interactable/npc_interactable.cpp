/*
 * Writes a log line when an interaction begins or ends; the trigger handling and the registration
 * with characters come from the base class.
 */
#include "game/interactable/npc_interactable.h"

#include "engine/core/log.h"
#include "engine/data/type_builder.h"

namespace game {

using namespace engine;

void NPCInteractable::Describe(TypeBuilder<NPCInteractable>& type)
{
    type.Base<Interactable>();
}

void NPCInteractable::OnBeginInteract(GameCharacter& /*character*/)
{
    Log::Info("begin interact with NPC");
}

void NPCInteractable::OnEndInteract(GameCharacter& /*character*/)
{
    Log::Info("end interact with NPC");
}

}  // namespace game
