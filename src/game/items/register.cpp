/*
 * Adds the item asset and the pooled carrier to the type registry.
 */
#include "engine/data/type_registry.h"
#include "game/items/item_data.h"
#include "game/items/poolable_object.h"

namespace game {

void RegisterItems(engine::TypeRegistry& types)
{
    types.Add<ItemData, PoolableObject>();
}

}  // namespace game
