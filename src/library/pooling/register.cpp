/*
 * Adds the pool, its item types and the preloader to the type registry, one at a time.
 */
#include "engine/data/type_registry.h"
#include "library/pooling/pool.h"
#include "library/pooling/pool_item_preloader.h"

namespace library {

void RegisterPooling(engine::TypeRegistry& types)
{
    types.Add<Pool>();
    types.Add<PoolItem>();
    types.Add<PoolItemPreloader>();
    types.Add<SerializedPoolItem>();
}

}  // namespace library
