#include "battle/fx/battle_actor_fx.h"
#include "battle/fx/hit_fx.h"
#include "engine/data/type_registry.h"

namespace battle {

void RegisterFX(engine::TypeRegistry& types)
{
    types.Add<BattleActorFX>();
    types.Add<HitFX>();
}

}  // namespace battle
