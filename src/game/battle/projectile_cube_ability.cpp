/*
 * Fires projectile volleys and derives their strength from the cube's rank, the upgrade level and
 * the map. Initialization writes the attack power to the cube's stats, and each volley then takes
 * its hit data from the firing actor.
 */
#include "game/battle/projectile_cube_ability.h"

#include "battle/battle_actor.h"
#include "battle/hits/character_area_hit.h"
#include "battle/hits/hit_info.h"
#include "battle/projectiles/projectile_group.h"
#include "engine/data/type_builder.h"
#include "game/battle/cube_unit.h"
#include "game/game.h"

namespace game {

using namespace engine;
using namespace library;
using namespace battle;

namespace {

float AttackPowerOfRank(int rank)
{
    // Grows by a fifth per rank: rank 1 gives 12, rank 2 gives 14.4.
    return std::pow(1.2f, static_cast<float>(rank)) * 10.0f;
}

}  // namespace

void ProjectileCubeAbility::Describe(TypeBuilder<ProjectileCubeAbility>& type)
{
    type.Base<CubeAbility>();
    type.Field("_projectileGroup", &ProjectileCubeAbility::_projectileGroup).Required();
}

float ProjectileCubeAbility::GetDPS(float attackPower) const
{
    // Deliberately an estimate: a real hit adds the base value after the ratio.
    const CharacterAreaHit& volume = _projectileGroup->Projectile->GetCharacterAreaHit();
    const float hit = (attackPower + static_cast<float>(volume.HitValueBase())) * volume.HitValueAttackPowerRatio();
    // A hit of 30, a cooldown of 2 seconds and three projectiles come to 45 per second.
    return hit / Cooldown() * static_cast<float>(_projectileGroup->Count);
}

float ProjectileCubeAbility::GetDefaultDPS(int rank) const
{
    // Uses the bare rank curve, so neither upgrades nor the map enter.
    return GetDPS(AttackPowerOfRank(rank));
}

void ProjectileCubeAbility::Initialize(CubeUnit& cube)
{
    // Negative when upgrades lag behind the map, which weakens the cube; level 3 on map index 1
    // gives two steps of strength.
    const float levelsAhead = static_cast<float>(UpgradeLevel()) - static_cast<float>(Game::Instance().MapIndex());
    cube.GetBattleActor().Stats().AttackPowerBase =
        AttackPowerOfRank(cube.RankLevel()) * std::pow(Upgrade::StrengthPerLevel, levelsAhead);
    // Preloading has no cap, so doing it at every merge would grow the pool all through play.
    if (!std::exchange(_hasPreloaded, true))
        _projectileGroup->Preload();
    // Comes last because the base class reads the attack power written above for its estimate.
    CubeAbility::Initialize(cube);
}

bool ProjectileCubeAbility::TakeEffect(BattleActor& source, BattleActor* target)
{
    _projectileGroup->Spawn(&source, HitInfo::From(source), target, Vectors::Zero);
    return true;
}

}  // namespace game
