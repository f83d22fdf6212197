/*
 * Paces the actor and stores the objective that OnUpdate returns, against which the next unforced
 * call measures arrival.
 */
#include "battle/ai/ai_movement.h"

#include "battle/battle_actor.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

void AIMovement::Update(BattleActor& battleActor, BattleActorThreat* threat, bool force)
{
    constexpr float WalkingSpeed = 2.0f;
    if (!force && !ShouldUpdate(battleActor, threat))
        return;
    // Scales the actor's own speed to a fixed walking pace: a speed of 5 gives 0.4, hence 2.
    battleActor.SetMovementSpeedMultiplier(IsWalking() ? WalkingSpeed / battleActor.Stats().ActualMovementSpeed()
                                                       : 1.0f);
    _objective = OnUpdate(battleActor, threat, force);
}

bool AIMovement::ShouldUpdate(BattleActor& battleActor, BattleActorThreat* /*threat*/)
{
    constexpr float SqrArrivalRadius = 0.2f;
    // The radius is squared, so arrival means within about 0.45 units.
    return battleActor.SqrDistanceXZTo(_objective) < SqrArrivalRadius || !battleActor.GetNavigator().IsMoving();
}

}  // namespace battle
