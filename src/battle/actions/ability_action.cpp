/*
 * Prepares an ability's volleys when it is created and reacts as the ability moves from step to
 * step. Aiming and casting show the held weapon and play the hold animation of the first volley.
 * Entering Executing applies the stat modifiers and then starts the coroutine; leaving it cancels
 * the modifiers and stops the coroutine. Volleys are expanded beforehand, so the list holds one
 * entry for each shot in firing order.
 */
#include "battle/actions/ability_action.h"

#include "battle/actions/movement.h"
#include "battle/battle_actor.h"
#include "battle/fx/battle_actor_fx.h"
#include "battle/fx/hit_fx.h"
#include "battle/projectiles/projectile_group.h"
#include "engine/data/type_builder.h"
#include "engine/scene/scene.h"
#include "library/navigation/navigator.h"
#include "library/pooling/pool.h"

#include <algorithm>

namespace battle {

using namespace engine;
using namespace library;

namespace {

constexpr int MaxPreloadedAttackFX = 12;

}  // namespace

void AbilityAction::ProjectileSpawn::Describe(TypeBuilder<ProjectileSpawn>& type)
{
    type.Field("_count", &ProjectileSpawn::_count);
    type.Field("_animationDuration", &ProjectileSpawn::_animationDuration);
    type.Field("_delay", &ProjectileSpawn::_delay);
    type.Field("_projectileGroups", &ProjectileSpawn::_projectileGroups);
    type.Field("_actionAnimation", &ProjectileSpawn::_actionAnimation);
    type.Field("_actionAnimationLayer", &ProjectileSpawn::_actionAnimationLayer);
    type.Field("_animationComboIndex", &ProjectileSpawn::_animationComboIndex);
    type.Field("_attackFX", &ProjectileSpawn::_attackFX);
    type.Field("_attackFXSpawnDuringAnimation", &ProjectileSpawn::_attackFXSpawnDuringAnimation);
}

// The count drops before the copy is made, so the entry and the volley split off together still
// stand for the same number.
AbilityAction::ProjectileSpawn AbilityAction::ProjectileSpawn::SplitOff()
{
    --_count;
    ProjectileSpawn single = *this;
    single._count = 1;
    single._animationComboIndex = 0;
    return single;
}

void AbilityAction::Describe(TypeBuilder<AbilityAction>& type)
{
    type.Base<AbilityActionBase>();
    type.Field("_selfEffects", &AbilityAction::_selfEffects);
    type.Field("_selfEffectTags", &AbilityAction::_selfEffectTags);
    type.Field("_movementConstraint", &AbilityAction::_movementConstraint);
    type.Field("_interruptionMode", &AbilityAction::_interruptionMode);
    type.Field("_breakStealth", &AbilityAction::_breakStealth);
    type.Field("_projectileWaitForAnimation", &AbilityAction::_projectileWaitForAnimation);
    type.Field("_recoveringDuration", &AbilityAction::_recoveringDuration);
    type.Field("_statsModifiers", &AbilityAction::_statsModifiers);
    type.Field("_movement", &AbilityAction::_movement);
    type.Field("_spawns", &AbilityAction::_spawns);
    type.Field("_holdWeaponFXOriginal", &AbilityAction::_holdWeaponFXOriginal);
}

void AbilityAction::OnCreate()
{
    if (_holdWeaponFXOriginal) {
        // The copy hangs under the ability and stays hidden until Hold needs it.
        _holdWeaponFX = Instantiate(*_holdWeaponFXOriginal, &GetTransform());
        HideHoldWeapon();
    }

    // Rebuilds the list with the copies right behind their entry: counts of 3 and 1 give A, A, A,
    // B. Preloading comes before the split, as the copies share A's groups.
    for (ProjectileSpawn& entry : std::exchange(_spawns, {})) {
        Preload(entry);
        // An index is kept and not a reference, because push_back may move the elements.
        const std::size_t first = _spawns.size();
        _spawns.push_back(std::move(entry));
        while (_spawns[first].Count() > 1)
            _spawns.push_back(_spawns[first].SplitOff());
    }
}

void AbilityAction::Preload(const ProjectileSpawn& spawn) const
{
    for (const std::shared_ptr<ProjectileGroup>& group : spawn.ProjectileGroups()) {
        if (!group || !group->Projectile)
            Fail("The ability on \"{}\" has a projectile group without a projectile", GetObject().Path());
        group->Preload();
    }
    if (spawn.AttackFX())
        Pool::Instance().Preload(*spawn.AttackFX(), 1, false, MaxPreloadedAttackFX);
}

float AbilityAction::TargetDistance() const
{
    return RequireSource().DistanceXZTo(TargetPosition(), true);
}

// An explicit duration wins, 0 included. A negative one takes the movement's duration over the
// given distance, or 0 if the ability has no movement.
float AbilityAction::AnimationDurationOf(const ProjectileSpawn& spawn, float targetDistance) const
{
    if (spawn.AnimationDuration() >= 0.0f)
        return spawn.AnimationDuration();
    return _movement ? _movement->GetDuration(targetDistance) : 0.0f;
}

// Adds up the rest of the cast, the animation if shots wait for it, and the projectile's time.
// With 1.0 s of cast, 0.4 s of it done, 0.5 s of animation and 0.3 s of projectile time, the
// result is 1.4 s.
float AbilityAction::EvaluateReachTargetTime(bool skipProjectileMoveDuration) const
{
    // Without a cast, CastTime is negative.
    float time = Step() <= ActionStep::PreExecuting ? std::max(CastTime() - CurrentCastTime(), 0.0f) : 0.0f;
    if (_spawns.empty())
        return time;

    const ProjectileSpawn& spawn = _spawns.front();
    if (_projectileWaitForAnimation)
        time += AnimationDurationOf(spawn, TargetDistance());
    if (spawn.ProjectileGroups().empty())
        return time;

    // Neither pointer is checked here, since Preload calls Fail for a null group or projectile
    // when the ability is created.
    const ProjectileBase& projectile = *spawn.ProjectileGroups().front()->Projectile;
    // Leaves out the flight but still counts the projectile's own lead time.
    if (skipProjectileMoveDuration)
        return time + projectile.PreProjectileDuration;
    return time + projectile.EvaluateReachTargetTime(RequireSource().GetNavigator().PositionCenter(), TargetPosition());
}

void AbilityAction::UpdateAimingStep()
{
    // The pose is held only while the source is turning to look; in any other state both weapon
    // and animation are taken back.
    if (RequireSource().State() == BattleActorState::LookingAt) {
        Hold();
    } else {
        HideHoldWeapon();
        StopAnimation(true);
    }
}

void AbilityAction::UpdatePreExecutingStep()
{
    // Hold comes before the base update. If that update ends the step, OnActionStepChanged hides
    // the weapon, and a later Hold could show it again.
    if (RequireSource().IsCasting())
        Hold();
    AbilityActionBase::UpdatePreExecutingStep();
}

void AbilityAction::Hold()
{
    ShowHoldWeapon();
    CharacterAnimation* animation = RequireSource().GetCharacterAnimation();
    if (animation && !_spawns.empty())
        animation->PlayHold(_spawns.front().ActionAnimation(), CharacterAnimation::ActionLayer::Base);
}

void AbilityAction::ShowHoldWeapon()
{
    const BattleActorFX* fx = RequireSource().GetBattleActorFX();
    Transform* anchor = fx ? fx->ProjectilePositionTranform() : nullptr;
    // A source without FX or an anchor, or an ability without a weapon, shows none; Hold still
    // plays the animation.
    if (!anchor || !_holdWeaponFX)
        return;

    _holdWeaponFX->SetActive(true);
    Transform& transform = _holdWeaponFX->GetTransform();
    // The local position and rotation are reset after the new parent is set, so that the weapon
    // sits exactly on the anchor.
    transform.SetParent(anchor);
    transform.SetLocalPosition(Vectors::Zero);
    transform.SetLocalRotation(NoRotation);
}

void AbilityAction::HideHoldWeapon()
{
    if (_holdWeaponFX)
        _holdWeaponFX->SetActive(false);
}

void AbilityAction::OnActionStepChanged(ActionStep previousStep)
{
    AbilityActionBase::OnActionStepChanged(previousStep);

    // Leaving Aiming deliberately keeps the weapon in hand.
    if (previousStep == ActionStep::PreExecuting || previousStep == ActionStep::Executing)
        HideHoldWeapon();
    // What the old step put on is undone before the new step is entered, so modifiers never stack
    // up between executions.
    if (previousStep == ActionStep::Executing) {
        CancelModifiers();
        _executingCoroutine.Stop();
    }

    if (Step() == ActionStep::Executing)
        ApplyModifiers();
    // The bundle may have ended the execution, by disabling the source.
    if (Step() == ActionStep::Executing)
        RunExecutingCoroutine();
}

void AbilityAction::ApplyModifiers()
{
    if (const StatsModifiers* modifiers = GetStatsModifiers()) {
        // The actor is recorded before the modifiers go on. If applying them ends the execution,
        // the nested step change finds the actor and can cancel them.
        _modifiedActor = RequireSource();
        _modifiedActor->Stats().ApplyModifiers(*modifiers, 1.0f);
    }
}

// Cancels on the recorded actor, not on the current source, and with the same factor as was
// applied. The record is emptied first, so a repeated or nested call does nothing. A recorded
// actor also implies that modifiers exist, which is why they are dereferenced unchecked.
void AbilityAction::CancelModifiers()
{
    // A listener can interrupt the execution before the bundle is on.
    if (const Ref<BattleActor> actor = std::exchange(_modifiedActor, {}))
        actor->Stats().CancelModifiers(*GetStatsModifiers(), 1.0f);
}

}  // namespace battle
