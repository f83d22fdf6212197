/*
 * Makes the battle effect types known to the type registry, together with BattleActorEffects,
 * EffectTag and Passive. Each call adds one type, so a new effect class needs its own line here as
 * well as its include. The list holds GenericEffect itself next to classes that name it as their
 * base.
 */
#include "battle/battle_actor_effects.h"
#include "battle/effects/action_trigger_effect.h"
#include "battle/effects/amphibian_effect.h"
#include "battle/effects/auto_trigger_effect.h"
#include "battle/effects/control_effect.h"
#include "battle/effects/effect_tag.h"
#include "battle/effects/extra_life_effect.h"
#include "battle/effects/generic_effect.h"
#include "battle/effects/group_effect.h"
#include "battle/effects/hit_modifier_effect.h"
#include "battle/effects/hit_over_time_effect.h"
#include "battle/effects/hit_trigger_effect.h"
#include "battle/effects/lifesteal_effect.h"
#include "battle/effects/passive.h"
#include "battle/effects/pre_kill_trigger_effect.h"
#include "battle/effects/projectile_effect.h"
#include "battle/effects/stats_effect.h"
#include "battle/effects/summon_effect.h"
#include "battle/effects/taunt_effect.h"
#include "battle/effects/unsummon_effect.h"
#include "engine/data/type_registry.h"

namespace battle {

void RegisterEffects(engine::TypeRegistry& types)
{
    types.Add<BattleActorEffects>();
    types.Add<Effect>();
    types.Add<ActionTriggerEffect>();
    types.Add<AmphibianEffect>();
    types.Add<AutoTriggerEffect>();
    types.Add<ControlEffect>();
    types.Add<EffectTag>();
    types.Add<ExtraLifeEffect>();
    types.Add<GenericEffect>();
    types.Add<GroupEffect>();
    types.Add<HitModifierEffect>();
    types.Add<HitOverTimeEffect>();
    types.Add<HitTriggerEffect>();
    types.Add<LifestealEffect>();
    // PassiveInfo has no entry in this list, although it has a Describe of its own: it is a small
    // value class that refers to a Passive.
    types.Add<Passive>();
    types.Add<PreKillTriggerEffect>();
    types.Add<ProjectileEffect>();
    types.Add<StatsEffect>();
    types.Add<SummonEffect>();
    types.Add<TauntEffect>();
    types.Add<UnsummonEffect>();
}

}  // namespace battle
