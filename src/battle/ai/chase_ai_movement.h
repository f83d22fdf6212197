#pragma once

#include "battle/ai/ai_movement.h"

namespace battle {

/// Runs to a random spot on a ring round the aggro target, so that attackers do not all stand in one place.
class ChaseAIMovement final : public AIMovement {
public:
    /// A point of the mesh near `aggroTarget`; that actor's own place when there is none.
    static engine::Vector3 GetRandomPositionNearby(const BattleActor& battleActor, const BattleActor& aggroTarget,
                                                   float radius);

    void OnUnstuck(BattleActor& /*battleActor*/, BattleActorThreat* /*threat*/) override {}

    static void Describe(engine::TypeBuilder<ChaseAIMovement>& type);

protected:
    engine::Vector3 OnUpdate(BattleActor& battleActor, BattleActorThreat* threat, bool force) override;

private:
    engine::Vector2 _distanceToTarget{2.0f, 6.0f};
    engine::Vector2 _surroundAngleRange{
        0.0f, 180.0f};  // degrees from the actor's side, after half the upper one is taken off
    bool _searchIfCannotSee = true;
};

}  // namespace battle
