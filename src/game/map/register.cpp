/*
 * Adds the map components to the type registry when RegisterGame reaches this folder in turn.
 */
#include "engine/data/type_registry.h"
#include "game/map/combine_meshes.h"
#include "game/map/map.h"
#include "game/map/randomize_children.h"
#include "game/map/wall.h"

namespace game {

void RegisterMap(engine::TypeRegistry& types)
{
    types.Add<CombineMeshes, Map, RandomizeChildren, Wall>();
}

}  // namespace game
