/*
 * Adds the projectile components, from the flying kinds to the helpers that bounce, spawn or find
 * targets, to the type registry.
 */
#include "battle/projectiles/boomerang_projectile.h"
#include "battle/projectiles/character_projectile.h"
#include "battle/projectiles/circular_projectile.h"
#include "battle/projectiles/directional_projectile.h"
#include "battle/projectiles/projectile_bouncer.h"
#include "battle/projectiles/projectile_spawner.h"
#include "battle/projectiles/projectile_target_detector.h"
#include "battle/projectiles/sinusoid_projectile.h"
#include "battle/projectiles/stationary_projectile.h"
#include "engine/data/type_registry.h"

namespace battle {

// Called by RegisterBattle. A new component of this folder needs its include above and its own
// line here; the list is kept in alphabetical order.
void RegisterProjectiles(engine::TypeRegistry& types)
{
    types.Add<BoomerangProjectile>();
    types.Add<CharacterProjectile>();
    types.Add<CircularProjectile>();
    types.Add<DirectionalProjectile>();
    types.Add<ProjectileBouncer>();
    types.Add<ProjectileSpawner>();
    types.Add<ProjectileTargetDetector>();
    types.Add<SinusoidProjectile>();
    types.Add<StationaryProjectile>();
}

}  // namespace battle
