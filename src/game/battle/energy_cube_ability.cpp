/*
 * Adds energy to the game each time the cooldown allows; the effect cannot fail, so each use
 * starts the cooldown again.
 */
#include "game/battle/energy_cube_ability.h"

#include "engine/data/type_builder.h"
#include "game/game.h"

namespace game {

using namespace engine;
using namespace library;
using namespace battle;

void EnergyCubeAbility::Describe(TypeBuilder<EnergyCubeAbility>& type)
{
    type.Base<CubeAbility>();
    type.Field("_baseEnergyPerTick", &EnergyCubeAbility::_baseEnergyPerTick);
}

void EnergyCubeAbility::Initialize(CubeUnit& cube)
{
    CubeAbility::Initialize(cube);
    // Fixed until the next initialization: a base of 2 with upgrade level 3 gives 5 per tick.
    _energyPertick = TruncateToInt(static_cast<double>(_baseEnergyPerTick) + UpgradeLevel());
}

bool EnergyCubeAbility::TakeEffect(BattleActor&, BattleActor*)
{
    Game& game = Game::Instance();
    game.SetEnergy(TruncateToInt(static_cast<double>(game.Energy()) + _energyPertick));
    return true;
}

}  // namespace game
