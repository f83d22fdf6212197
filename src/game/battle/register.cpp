/*
 * Adds the battle brains, the cube and its concrete abilities to the type registry; the abstract
 * bases WaveBrain and CubeAbility are not added themselves.
 */
#include "engine/data/type_registry.h"
#include "game/battle/ally_ai.h"
#include "game/battle/cube_unit.h"
#include "game/battle/enemy_ai.h"
#include "game/battle/energy_cube_ability.h"
#include "game/battle/projectile_cube_ability.h"
#include "game/battle/summon_cube_ability.h"

namespace game {

void RegisterUnits(engine::TypeRegistry& types)
{
    types.Add<AllyAI, EnemyAI>();
    types.Add<CubeUnit, EnergyCubeAbility, ProjectileCubeAbility, SummonCubeAbility>();
}

}  // namespace game
