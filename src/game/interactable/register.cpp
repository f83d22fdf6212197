#include "engine/data/type_registry.h"
#include "game/interactable/interactable.h"

namespace game {

void RegisterInteractable(engine::TypeRegistry& types)
{
    types.Add<Interactable::RemoteTriggerListener>();
}

}  // namespace game
