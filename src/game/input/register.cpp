/*
 * Adds the input components to the engine's type registry.
 */
#include "engine/data/type_registry.h"
#include "game/input/player_input.h"
#include "game/input/swipe_input.h"

namespace game {

void RegisterInput(engine::TypeRegistry& types)
{
    types.Add<PlayerInput, SwipeInput>();
}

}  // namespace game
