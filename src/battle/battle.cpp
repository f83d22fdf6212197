/*
 * Keeps the list of spawned actors together with one list per side, and passes what happens to
 * them on to the battle's events. RegisterActor and UnregisterActor update the lists before they
 * raise their event, so handlers see the new membership. Pausing works through an effect put on
 * the listed actors, and the pause flag lets actors that register later get it too.
 */
#include "battle/battle.h"

#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/battle_resources.h"
#include "battle/effects/effect.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

// Erasing moves the later entries down, which keeps the order of registration.
bool RemoveFirst(Battle::ActorList& actors, const BattleActor& actor)
{
    const auto found = std::find(actors.begin(), actors.end(), &actor);
    if (found == actors.end())
        return false;
    actors.erase(found);
    return true;
}

Effect& PausedEffect()
{
    return *BattleResources::Instance().PausedEffect();
}

}  // namespace

void Battle::Describe(TypeBuilder<Battle>& type)
{
    type.Field("_charactersTransform", &Battle::_charactersTransform);
    type.Field("_projectilesTransform", &Battle::_projectilesTransform);
    type.Field("_itemObjectsTransform", &Battle::_itemObjectsTransform);
    type.Field("_fxTransform", &Battle::_fxTransform);
}

void Battle::SetIsPaused(bool isPaused)
{
    if (isPaused == _isPaused)
        return;
    // Set before the loop, so an actor that a handler registers meanwhile, and that the copy
    // lacks, gets the effect from RegisterActor.
    _isPaused = isPaused;

    // A copy, because an actor's handlers may change the registry.
    for (const Ref<BattleActor>& actor : ActorList(_characters)) {
        if (!actor)
            continue;
        if (isPaused) {
            actor->Stop(false);
            actor->Effects().Add(PausedEffect(), nullptr);
        } else {
            actor->Effects().RemoveAllStack(PausedEffect());
        }
    }
    IsPausedChanged.Raise(*this);
}

BattleActor* Battle::Player() const
{
    return _player.Get();
}

const Battle::ActorList& Battle::GetAllyCharacters(const BattleActor& gameCharacter) const
{
    // Sides are relative to the one who asks: for an actor of the Enemy team the allies are
    // _enemyCharacters, itself included once it is registered.
    return gameCharacter.IsHostileToPlayer() ? _enemyCharacters : _allyCharacters;
}

const Battle::ActorList& Battle::GetEnemyCharacters(const BattleActor& gameCharacter) const
{
    return gameCharacter.IsHostileToPlayer() ? _allyCharacters : _enemyCharacters;
}

Battle::ActorList* Battle::ListOfSide(const BattleActor& actor)
{
    switch (actor.Stats().Team) {
    case BattleActorTeam::Player:
    case BattleActorTeam::Ally: return &_allyCharacters;
    case BattleActorTeam::Enemy: return &_enemyCharacters;
    }
    return nullptr;
}

void Battle::RegisterActor(BattleActor& actor)
{
    _characters.emplace_back(actor);
    if (BattleActor::IsPlayer(&actor))
        _player = actor;
    if (ActorList* side = ListOfSide(actor))
        side->emplace_back(actor);

    ActorRegistered.Raise(*this, actor);
    // SetIsPaused reaches the actors listed at that moment, so one that joins during a pause is
    // given the effect here.
    if (_isPaused)
        actor.Effects().Add(PausedEffect(), nullptr);
}

void Battle::UnregisterActor(BattleActor& actor)
{
    // BattleActor::OnDestroy calls this even for an actor that has already left; returning here
    // keeps ActorUnregistered from being raised again.
    if (!RemoveFirst(_characters, actor))
        return;
    // Deliberately whichever actor of the player's team it holds.
    if (BattleActor::IsPlayer(&actor))
        _player.Reset();
    if (ActorList* side = ListOfSide(actor))
        RemoveFirst(*side, actor);

    ActorUnregistered.Raise(*this, actor);
}

void Battle::NotifyCharacterPostHit(BattleActor& target, const HitResult& hitResult, Vector3 damagePosition,
                                    BattleActor* source)
{
    ActorPostHit.Raise(*this, target, hitResult, damagePosition, source);
}

void Battle::NotifyCharacterKilled(BattleActor* killer, BattleActor& killed)
{
    ActorKilled.Raise(*this, killer, killed);
}

void Battle::NotifyActionStepChanged(BattleActor& source, BattleAction& action, ActionStep previousStep)
{
    ActionStepChanged.Raise(*this, source, action, previousStep);
}

void Battle::OnDestroy()
{
    Singleton::OnDestroy();
    // The time scale is global and outlasts the battle, so a changed one would carry over into
    // what follows.
    Time::SetScale(1.0f);
}

}  // namespace battle
