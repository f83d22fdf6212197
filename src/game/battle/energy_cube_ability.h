#pragma once

#include "game/battle/cube_ability.h"

namespace game {

/// Gives the player energy: one more at each tick for each level of its upgrade.
class EnergyCubeAbility final : public CubeAbility {
public:
    void Initialize(CubeUnit& cube) override;

    static void Describe(engine::TypeBuilder<EnergyCubeAbility>& type);

protected:
    bool TakeEffect(battle::BattleActor& source, battle::BattleActor* target) override;

private:
    int _baseEnergyPerTick = 0;
    int _energyPertick = 0;
};

}  // namespace game
