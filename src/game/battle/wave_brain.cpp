/*
 * Paces the decisions of the wave game's brains and carries out their common choice between
 * attacking and walking. A subclass calls RunTimer each frame, and its UpdateAI usually ends in
 * AttackOrWalk.
 */
#include "game/battle/wave_brain.h"

#include "battle/actions/battle_action_slot.h"
#include "battle/battle_actor.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"

namespace game {

using namespace engine;
using namespace library;
using namespace battle;

void WaveBrain::Describe(TypeBuilder<WaveBrain>& type)
{
    type.Expects<BattleActor>();
}

void WaveBrain::OnCreate()
{
    _battleActor = RequireComponent<BattleActor>();
}

BattleActor& WaveBrain::Actor() const
{
    return *_battleActor;
}

void WaveBrain::RunTimer(bool isBusy)
{
    if (!Actor().IsAlive())
        return;
    // Runs down even while busy, so a thought is due at once when the work ends.
    _updateAITimeLeft -= Time::Delta();
    if (_updateAITimeLeft > 0.0f || isBusy)
        return;
    UpdateAI();
    // Adding keeps the pace even: a thought that comes 0.05 seconds late is followed by the next
    // in 0.15. Infinity stays infinite.
    _updateAITimeLeft += AIUpdateCooldown;
}

bool WaveBrain::TryAttack(BattleActor& target) const
{
    BattleActionSlot& slot = *At(Actor().Stats().Actions(), 0);
    const bool canStart = Actor().CanExecuteAction(slot, target);
    if (canStart)
        Actor().ExecuteAction(slot, target);
    return canStart;
}

void WaveBrain::AttackOrWalk(BattleActor* target, Vector3 point) const
{
    // A swing under way reads as ready, and another order would start it again before it lands.
    if (target && (Actor().IsExecutingAction() || TryAttack(*target)))
        return;
    Actor().MoveTo(point, true);
}

}  // namespace game
