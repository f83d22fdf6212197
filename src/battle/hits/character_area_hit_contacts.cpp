// The damage volume's contact tracking: when an actor that touches it is hit.

#include "battle/hits/character_area_hit.h"

#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/layer.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "library/navigation/navigator.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

/// A tick may come this many seconds before the actor's invulnerability is over.
constexpr float TickTolerance = 0.01f;

using ActorList = std::vector<Ref<BattleActor>>;

bool Contains(const ActorList& list, Ref<BattleActor> character)
{
    return std::find(list.begin(), list.end(), character) != list.end();
}

/// Says whether the list had the actor.
bool Remove(ActorList& list, Ref<BattleActor> character)
{
    return std::erase(list, character) > 0;
}

}  // namespace

void CharacterAreaHit::OnColliderEnter(Collider& other)
{
    // Contacts are collected before they are delivered, so one may come after the carrier has gone back to its pool.
    if (!IsActiveAndEnabled())
        return;
    BattleActor* character = ActorOf(other);
    if (!character || (!_hitThroughObstacles && IsBehindObstacle(*character)))
        return;

    if (_requireTracking) {
        if (Contains(_enteredCharacters, character))
            return;
        Track(*character);
    }
    if (CanAffect(*character))
        OnBeginAffect(*character);
}

void CharacterAreaHit::OnColliderExit(Collider& other)
{
    BattleActor* character = ActorOf(other);
    if (!character || !Contains(_enteredCharacters, character))
        return;
    Untrack(*character);
    OnEndAffect(*character);
}

BattleActor* CharacterAreaHit::ActorOf(Collider& other) const
{
    const auto [character, isInvariant] = BattleActor::From(other);
    return isInvariant == _ignoreCharacterRadius ? character : nullptr;
}

bool CharacterAreaHit::IsBehindObstacle(const BattleActor& character) const
{
    const Vector3 origin = GetTransform().Position();
    const Vector3 way = character.GetNavigator().PositionCenter() - origin;
    return Physics::Raycast(origin, way, Length(way), Layer::MaskObstaclePhysicLowHigh()).has_value();
}

bool CharacterAreaHit::IsAffecting(Ref<BattleActor> character) const
{
    return character && Contains(_affectedCharacters, character);
}

void CharacterAreaHit::Track(BattleActor& character)
{
    _enteredCharacters.emplace_back(character);
    character.StateChanged.Add(*this, &CharacterAreaHit::CharacterStateChanged);
    character.StatsChanged.Add(*this, &CharacterAreaHit::CharacterStatsChanged);
}

void CharacterAreaHit::Untrack(BattleActor& character)
{
    Remove(_enteredCharacters, character);
    character.StateChanged.Remove(*this, &CharacterAreaHit::CharacterStateChanged);
    character.StatsChanged.Remove(*this, &CharacterAreaHit::CharacterStatsChanged);
}

void CharacterAreaHit::ReleaseEnteredCharacters()
{
    while (!_enteredCharacters.empty()) {
        if (BattleActor* character = _enteredCharacters.back().Get()) {
            Untrack(*character);
            OnEndAffect(*character);
        } else {
            _enteredCharacters.pop_back();
        }
    }
}

void CharacterAreaHit::OnBeginAffect(BattleActor& character)
{
    if (IsMaxHitReachedOnCharacter(character))
        return;

    if (_requireTracking) {
        _affectedCharacters.emplace_back(character);
        if (_invulnerabilityDuration > 0.0f && _invulnerabilityDuration != Infinity) {
            StartRoutine(Tick(character));
            return;
        }
    }
    OnCharacterHit(character, false);
}

void CharacterAreaHit::OnEndAffect(BattleActor& character)
{
    if (!Remove(_affectedCharacters, character))
        return;

    // Timed effects run their course. By index, since a handler may give the volume another hit record.
    BattleActorEffects& effects = character.Effects();
    for (std::size_t i = 0; i < _effects.size(); ++i) {
        const Effect* effect = _effects[i].GetEffect();
        if (effect && effects.GetTimeLeft(*effect) == Infinity)
            effects.Remove(*effect, &SourceObject());
    }
    PostCharacterExit.Raise(*this, character);
}

// An actor that leaves and comes back may have two of these running. The shared hit time keeps them in step.
Routine CharacterAreaHit::Tick(Ref<BattleActor> character)
{
    if (const float left = InvulnerabilityLeft(*character); left > 0.0f)
        co_await Wait(left);

    while (IsAffecting(character)) {
        if (InvulnerabilityLeft(*character) < TickTolerance) {
            OnCharacterHit(*character, true);
            if (!character || IsMaxHitReachedOnCharacter(*character))
                co_return;
        } else if (IsAtHitLimit(*character)) {
            co_return;
        }
        co_await Wait(_invulnerabilityDuration);
    }
}

float CharacterAreaHit::InvulnerabilityLeft(const BattleActor& character) const
{
    return (_invulnerabilityDuration - Time::Now()) + GetGroupHit().GetCharacterLatestHitTime(character);
}

void CharacterAreaHit::OnCharacterHit(BattleActor& character, bool isTick)
{
    GetGroupHit().AddCharacterHit(character);
    ApplyCharacterHit(character);
    if (!isTick && _source)
        PostCharacterEnter.Raise(*this, character);
}

void CharacterAreaHit::CharacterStateChanged(BattleActor& sender)
{
    if (sender.State() != BattleActorState::Dying)
        return;
    Remove(_affectedCharacters, sender);
    Untrack(sender);
}

void CharacterAreaHit::CharacterStatsChanged(BattleActor& sender)
{
    // A raise in progress still calls a handler that has been removed.
    if (!Contains(_enteredCharacters, sender))
        return;

    if (!CanAffect(sender))
        OnEndAffect(sender);
    else if (!IsAffecting(sender))
        OnBeginAffect(sender);
}

}  // namespace battle
