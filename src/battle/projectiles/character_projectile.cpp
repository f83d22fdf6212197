/*
 * Keeps a projectile on a moving character. OnInitialize stores the launch pose relative to the
 * parent, and MoveCoroutine has Follow rebuild it from the parent's present pose each step, or
 * copy the target's. A ride can end by time, by the source's death, by the end of its action or by
 * being disabled, and all of these lead to StopWatchingSource.
 */
#include "battle/projectiles/character_projectile.h"

#include "battle/battle_actor.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

void CharacterProjectile::Describe(TypeBuilder<CharacterProjectile>& type)
{
    type.Base<GenericProjectile>();
    type.Field("Duration", &CharacterProjectile::Duration);
    type.Field("InterruptedByAbilityEnd", &CharacterProjectile::InterruptedByAbilityEnd);
}

Vector3 CharacterProjectile::TargetFXPosition() const
{
    return RidesOnTarget() ? TargetPosition() : GenericProjectile::TargetFXPosition();
}

bool CharacterProjectile::OnInitialize()
{
    if (!GenericProjectile::OnInitialize())
        return false;

    // Undoes the parent's facing, so the offset is stored in its frame: a projectile launched two
    // units ahead of the parent stays two units ahead when the parent turns.
    const Quaternion toParent = Inverse(LookRotation(ParentDirection()));
    _initialLocalPosition = toParent * (GetTransform().Position() - ParentPosition());
    _initialLocalForward = toParent * GetTransform().Forward();

    if (InterruptedByAbilityEnd && Source()) {
        _watchedSource = Source();
        _watchedSource->ActionStepChanged.Add(*this, &CharacterProjectile::EndWithAbility);
    }
    return true;
}

Routine CharacterProjectile::MoveCoroutine()
{
    float timeLeft = Duration;
    // With a Duration of zero or less the ride ends before Follow has run once.
    while (timeLeft > 0.0f && Source() && Source()->IsAlive()) {
        Follow();
        timeLeft -= Time::Delta();
        co_await NextStep();
    }
    StopWatchingSource();
}

void CharacterProjectile::Follow()
{
    Transform& transform = GetTransform();
    if (!RidesOnTarget()) {
        const Quaternion fromParent = LookRotation(ParentDirection());
        transform.SetPositionAndRotation(ParentPosition() + fromParent * _initialLocalPosition,
                                         LookRotation(fromParent * _initialLocalForward));
    } else if (BattleActor* target = TargetCharacter()) {
        transform.SetLocalPosition(target->GetNavigator().PositionCenter());
        transform.SetLocalRotation(target->GetNavigator().Rotation());
    }
}

void CharacterProjectile::EndWithAbility()
{
    // The event also comes for steps within an action, so the source's state decides.
    if (!_watchedSource || _watchedSource->IsExecutingOrRecoveringAction())
        return;
    // Unsubscribing first keeps a later step change from starting the fade again.
    StopWatchingSource();
    StartFading();
}

// Can be called repeatedly: the reset leaves nothing to remove the next time.
void CharacterProjectile::StopWatchingSource()
{
    if (_watchedSource)
        _watchedSource->ActionStepChanged.Remove(*this, &CharacterProjectile::EndWithAbility);
    _watchedSource.Reset();
}

// Also covers a projectile that is disabled before its routine reaches its end.
void CharacterProjectile::OnDisable()
{
    GenericProjectile::OnDisable();
    StopWatchingSource();
}

}  // namespace battle
