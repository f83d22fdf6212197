/*
 * Adds the camera director component to the type registry it is given.
 */
#include "engine/data/type_registry.h"
#include "game/camera/game_camera.h"

namespace game {

void RegisterCamera(engine::TypeRegistry& types)
{
    types.Add<GameCamera>();
}

}  // namespace game
