/*
 * Takes an actor from lethal damage to its removal from the battle. CheckDeath chooses between
 * dying now, dying by the player's hand and a grace period that UpdatePredeath counts down; all
 * three lead to the Dying state. UpdateDeathState lets PreKilled handlers veto the death, settles
 * who is credited, announces the kill and unregisters the actor.
 */
#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "engine/core/time.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

namespace {

/// A death that comes more seconds than this after the latest hit credits nobody.
constexpr float KillCreditSpan = 0.1f;

}  // namespace

void BattleActor::CheckDeath()
{
    if (!ShouldBeDead() || _state == BattleActorState::Dying)
        return;
    _isDeathPending = true;

    // NaN means that no grace period runs. During one, a hit by the player claims the kill at
    // once.
    const bool isWaitingForPlayer = !std::isnan(_preDeathTimeLeft);
    const bool isPlayersHit = IsPlayer(_latestHitDamageSource.Get());
    const float now = Time::Now();
    if (!IsHostileToPlayer() || (!isWaitingForPlayer && now - _latestHit.Time > LastHitTimeSpan)) {
        SetState(BattleActorState::Dying);
    } else if (isWaitingForPlayer ? isPlayersHit : now - _latestHitByPlayer.Time < LastHitTimeSpan) {
        DieByPlayer();
    } else if (!isWaitingForPlayer && !isPlayersHit) {
        // The enemy acts on at 0 health, so that the player can still claim it. Unclaimed, it credits no killer.
        _preDeathTimeLeft = LastHitTimeSpan;
    }
}

void BattleActor::DieByPlayer()
{
    _preDeathTimeLeft = NaN;
    _latestHitDamageSource = Battle::Instance().Player();
    _latestHit.Position = _latestHitByPlayer.Position;
    SetState(BattleActorState::Dying);
}

void BattleActor::UpdatePredeath()
{
    _preDeathTimeLeft -= Time::Delta();
    // Without a grace period the time is NaN, which fails this comparison, so nothing happens.
    if (_preDeathTimeLeft <= 0.0f) {
        _preDeathTimeLeft = NaN;
        SetState(BattleActorState::Dying);
    }
}

void BattleActor::UpdateDeathState()
{
    if (!_isDeathPending)
        return;

    bool cancel = false;
    PreKilled.Raise(*this, _latestHit.Position, _latestHitDamageSource.Get(), cancel);
    if (cancel) {
        if (_state == BattleActorState::Dying)
            SetState(_previousState);
        return;
    }

    // With the latest hit at 5.0 s, a death settled at 5.05 s keeps its source, while at 5.2 s the
    // source is dropped and the actor's own centre is reported.
    if (Time::Now() - _latestHit.Time > KillCreditSpan) {
        _latestHit.Position = GetNavigator().PositionCenter();
        _latestHitDamageSource.Reset();
    }
    PostKilled.Raise(*this, _latestHit.Position, _latestHitDamageSource.Get());
    Battle::Instance().NotifyCharacterKilled(_latestHitDamageSource.Get(), *this);
    // A handler called above may already have destroyed the actor.
    if (!IsDestroyed())
        Unregister();
    _isDeathPending = false;
}

// Deliberately without a guard: every call raises Unregistered.
void BattleActor::Unregister()
{
    SetCurrentAction(nullptr);
    Detection().Clear();
    GetNavigator().Stop();
    Effects().Clear(true);
    SetCollidersEnabled(false);
    Battle::Instance().UnregisterActor(*this);
    Unregistered.Raise(*this);
}

// Clearing the flag keeps UpdateDeathState from raising the kill events for an actor that merely
// leaves.
void BattleActor::LeaveBattle()
{
    SetState(BattleActorState::Dying);
    Unregister();
    _isDeathPending = false;
}

void BattleActor::ForceUnspawn()
{
    LeaveBattle();
    Unspawn();
}

}  // namespace battle
