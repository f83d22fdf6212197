/*
 * Enters the battle's effect components into the type registry. Types without a Describe of their
 * own, such as PoolableParticleFX and ParticleSystemEmitter, are added just like those with
 * fields. MaterialOverrideFX is a plain record that HitFX holds, and isn't added here.
 */
#include "battle/fx/battle_actor_fx.h"
#include "battle/fx/building_fx.h"
#include "battle/fx/character_fx.h"
#include "battle/fx/hit_fx.h"
#include "battle/fx/particle_system_emission_scaler.h"
#include "battle/fx/particle_system_emitter.h"
#include "battle/fx/poolable_particle_fx.h"
#include "battle/fx/projectile_fx.h"
#include "battle/fx/rigidbody_explosion_fx.h"
#include "battle/fx/visibility_trigger.h"
#include "battle/fx/water_reflection_fx.h"
#include "engine/data/type_registry.h"

namespace battle {

void RegisterFX(engine::TypeRegistry& types)
{
    types.Add<BattleActorFX>();
    types.Add<CharacterBaseFX, CharacterFX, VisibilityTrigger>();
    types.Add<BuildingFX, RigidbodyExplosionFX>();
    types.Add<HitFX, ProjectileFX, PoolableParticleFX>();
    types.Add<WaterReflectionFX>();
    types.Add<ParticleSystemEmitter, ParticleSystemEmissionScaler>();
}

}  // namespace battle
