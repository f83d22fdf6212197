/*
 * Runs the decision loop of an actor that is not on the player's team. OnFrame first sees whether
 * the action under way has ended or stalled, then waits out a delay, and Think either starts an
 * action on the target or sends the actor to the objective of the current movement.
 * _executingAction and _lastActionTime carry the state from one decision to the next. Changes of
 * aggro and unstucking reach the movement through events, without waiting for that delay.
 */
#include "battle/ai/battle_actor_ai.h"

#include "battle/actions/battle_action.h"
#include "battle/ai/battle_actor_threat.h"
#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "library/navigation/navigator.h"

#include <algorithm>

namespace battle {

using namespace engine;

BattleActor& BattleActorAI::GetBattleActor() const
{
    return *_battleActor;
}

AIMovement* BattleActorAI::CurrentMovement() const
{
    return (_threat && _threat->HasAggroTarget() ? _aggroMovement : _patrolMovement).get();
}

Vector3 BattleActorAI::ObjectivePosition() const
{
    const AIMovement* movement = CurrentMovement();
    return movement ? movement->Objective() : _battleActor->GetNavigator().PositionCenter();
}

void BattleActorAI::Describe(TypeBuilder<BattleActorAI>& type)
{
    type.Field("_patrolMovement", &BattleActorAI::_patrolMovement);
    type.Field("_aggroMovement", &BattleActorAI::_aggroMovement);
}

void BattleActorAI::OnCreate()
{
    _battleActor = RequireComponent<BattleActor>();
    if (_battleActor->Stats().Team == BattleActorTeam::Player) {
        SetEnabled(false);
        Destroy(*this);
        return;
    }

    _navigator = _battleActor->GetNavigator();
    _navigator->Unstucking.Add(*this, &BattleActorAI::GameCharacterUnstucking);
    _threat = GetComponent<BattleActorThreat>();
    if (_threat)
        _threat->AggroChanged.Add(*this, &BattleActorAI::ThreatAggroChanged);
    Battle::Instance().IsPausedChanged.Add(*this, &BattleActorAI::BattleIsPausedChanged);
}

void BattleActorAI::OnFrame()
{
    BattleActor& actor = *_battleActor;
    // Runs once after each enabling, ahead of the checks for life and pause, so the movements are
    // set up again when the component comes back.
    if (std::exchange(_initialize, false)) {
        for (AIMovement* movement : {_patrolMovement.get(), _aggroMovement.get()}) {
            if (movement)
                movement->OnInitialize(actor);
        }
    }
    if (!actor.IsAlive() || Battle::Instance().IsPaused() || actor.IsCasting())
        return;

    // StopWaiting sets the last time to minus infinity, so the test below passes and Think runs in
    // this same frame.
    if (_executingAction && HasActionEndedOrStalled())
        StopWaiting();
    if (Time::Now() - _lastActionTime > (_executingAction ? DefaultExecutingActionUpdateDelay : UpdateDelay()))
        Think();
}

void BattleActorAI::OnDestroy()
{
    if (_threat)
        _threat->AggroChanged.RemoveAll(*this);
    if (Battle::HasInstance())
        Battle::Instance().IsPausedChanged.RemoveAll(*this);
    if (_navigator)
        _navigator->Unstucking.RemoveAll(*this);
}

float BattleActorAI::UpdateDelay() const
{
    const AIMovement* movement = CurrentMovement();
    return movement ? movement->UpdateDelay() : DefaultUpdateDelay;
}

bool BattleActorAI::HasActionEndedOrStalled() const
{
    const BattleAction* current = _battleActor->HasCurrentAction() ? _battleActor->CurrentAction()->Current() : nullptr;
    if (!current)
        return true;
    // With a cast time of 0.2, a recovery of 0.5 and an update delay of 0.5 the limit is 0.7
    // seconds. Past it, an action counts as stalled only if it has got no further than
    // PreExecuting; one already executing may take longer.
    const float limit = std::max(current->CastTime() + current->RecoveringDuration(), UpdateDelay());
    return Time::Now() - _lastActionTime > limit && current->Step() <= ActionStep::PreExecuting;
}

void BattleActorAI::StopWaiting()
{
    _lastActionTime = -Infinity;
    _executingAction = false;
}

void BattleActorAI::Think()
{
    BattleActor& actor = *_battleActor;
    if (BattleActor* target = Target()) {
        if (BattleActionSlot* slot = ChooseAction(*target))
            _executingAction = actor.ExecuteAction(*slot, *target);
    }

    // Still true from an earlier decision when no new action was tried, so an action under way is
    // not interrupted by a move. A refused ExecuteAction makes it false, and the actor moves in
    // the same pass.
    if (!_executingAction) {
        if (AIMovement* movement = CurrentMovement())
            movement->Update(actor, _threat.Get(), false);
        actor.InterruptAction(true);
        actor.MoveTo(ObjectivePosition(), true);
    }

    _lastActionTime = Time::Now();
    if (_threat)
        _threat->CleanIgnoredTargets();
}

BattleActor* BattleActorAI::Target() const
{
    if (!_threat)
        return _battleActor.Get();
    BattleActor* target = _threat->AggroTarget();
    return target && _battleActor->Detection().CanSee(*target) ? target : nullptr;
}

BattleActionSlot* BattleActorAI::ChooseAction(BattleActor& target)
{
    _actionBuffer.clear();
    float totalWeight = 0.0f;
    for (const Ref<BattleActionSlot>& slot : _battleActor->Stats().Actions()) {
        if (!_battleActor->CanExecuteAction(*slot, target))
            continue;
        // The first slot of infinite weight wins without a draw, which also keeps infinity out of
        // the sum.
        if (slot->DecisionWeight() == Infinity)
            return slot.Get();
        _actionBuffer.push_back(slot.Get());
        totalWeight += slot->DecisionWeight();
    }
    if (_actionBuffer.empty())
        return nullptr;

    // With weights 1 and 3 the draw lies between 0 and 4. A draw of 2.5 passes the first slot,
    // which reaches 1, and takes the second, which reaches 4.
    const float drawn = Random::Range(0.0f, totalWeight);
    float reached = 0.0f;
    for (BattleActionSlot* slot : _actionBuffer) {
        reached += slot->DecisionWeight();
        if (reached >= drawn)
            return slot;
    }
    return _actionBuffer.back();
}

void BattleActorAI::ThreatAggroChanged(BattleActorThreat& sender)
{
    // SetAggroTarget stores the new target before it raises the event, so a loss already updates
    // the patrol here, and a gain the chase.
    if (AIMovement* movement = CurrentMovement())
        movement->Update(*_battleActor, &sender, true);
}

void BattleActorAI::BattleIsPausedChanged(Battle& sender)
{
    if (sender.IsPaused())
        _battleActor->Stop(false);
}

void BattleActorAI::GameCharacterUnstucking(library::Navigator& sender)
{
    AIMovement* movement = CurrentMovement();
    if (movement && sender.IsUnstucking())
        movement->OnUnstuck(*_battleActor, _threat.Get());
}

}  // namespace battle
