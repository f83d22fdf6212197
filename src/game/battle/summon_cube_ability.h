#pragma once

#include "game/battle/cube_ability.h"

namespace game {

/// Sends allied minions leaping from the cube to a spot beyond the wall.
class SummonCubeAbility final : public CubeAbility {
public:
    /// From the wall to the landing spot.
    static constexpr float SpawnDistanceFromCube = 3.0f;

    void Initialize(CubeUnit& cube) override;

    static void Describe(engine::TypeBuilder<SummonCubeAbility>& type);

protected:
    bool TakeEffect(battle::BattleActor& source, battle::BattleActor* target) override;

private:
    engine::Ref<battle::BattleActor> _minion;
    int _maxMinion = 0;  // while the cube keeps its rank; the dead deliberately keep their places

    int _instantiatedMinionCount = 0;
    engine::Vector3 _wallPosition;  // in the map
};

}  // namespace game
