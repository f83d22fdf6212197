#include "battle/battle_actor_effects.h"
#include "battle/effects/effect_tag.h"
#include "battle/effects/passive.h"
#include "battle/effects/stats_effect.h"
#include "engine/data/type_registry.h"

namespace battle {

void RegisterEffects(engine::TypeRegistry& types)
{
    types.Add<BattleActorEffects>();
    types.Add<Effect>();
    types.Add<EffectTag>();
    types.Add<GenericEffect>();
    types.Add<Passive>();
    types.Add<StatsEffect>();
}

}  // namespace battle
