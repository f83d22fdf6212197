/*
 * Keeps the cooldown that cube abilities share. Execute asks the subclass to act, and records the
 * time only when that succeeds, so a refused effect leaves the ability ready.
 */
#include "game/battle/cube_ability.h"

#include "battle/battle_actor.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/sprite.h"
#include "game/battle/cube_unit.h"
#include "game/game.h"

namespace game {

using namespace engine;
using namespace library;
using namespace battle;

void CubeAbility::Describe(TypeBuilder<CubeAbility>& type)
{
    type.Field("_cooldown", &CubeAbility::_cooldown);
    type.Field("_icon", &CubeAbility::_icon);
    type.Field("Type", &CubeAbility::Type);
}

float CubeAbility::CooldownTimeLeft() const
{
    // With a cooldown of 2, a last use at 10 and the time at 11.5, this leaves 0.5 seconds. The
    // initial minus infinity makes a new ability ready at once.
    return (_cooldown - Time::Now()) + _latestExecutionEndTime;
}

Sprite* CubeAbility::Icon() const
{
    return _icon.Get();
}

void CubeAbility::Initialize(CubeUnit& cube)
{
    _cube = cube;
    // The call is virtual, so a subclass must set the attack power first.
    _dps = GetDPS(static_cast<float>(cube.GetBattleActor().Stats().AttackPower()));
}

void CubeAbility::Execute(BattleActor& source, BattleActor* target)
{
    if (IsReady() && TakeEffect(source, target))
        _latestExecutionEndTime = Time::Now();
}

CubeUnit& CubeAbility::Cube() const
{
    return *_cube;
}

int CubeAbility::UpgradeLevel() const
{
    return Game::Instance().GetUpgrade().GetRank(Type);
}

}  // namespace game
