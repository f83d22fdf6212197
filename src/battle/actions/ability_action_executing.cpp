// An ability's execution: self effects, movement and volleys.

#include "battle/actions/ability_action.h"
#include "battle/actions/movement.h"
#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/effects/effect.h"
#include "battle/fx/hit_fx.h"
#include "battle/hits/hit_info.h"
#include "battle/projectiles/projectile_group.h"
#include "engine/core/error.h"
#include "library/navigation/navigator.h"
#include "library/pooling/pool.h"

namespace battle {

using namespace engine;
using namespace library;

namespace {

/// Holds on to the record, as a movement may outlive its ability.
Routine Move(std::shared_ptr<const Movement> movement, Ref<AbilityActionBase> ability)
{
    co_await movement->ExecutingCoroutine(*ability);
}

void PlayAttackFX(const AbilityAction::ProjectileSpawn& spawn, BattleActor* source)
{
    if (spawn.AttackFX() && source)
        Pool::Instance().Spawn(*spawn.AttackFX()).StartFX(*source, nullptr);
}

}  // namespace

void AbilityAction::RunExecutingCoroutine()
{
    // The routine runs on the source's object, not on the ability's.
    _executingCoroutine = Routines::Start(ExecutingCoroutine(this), RequireSource().GetObject());
    // An interruption inside the first step had no handle to stop yet.
    if (Step() != ActionStep::Executing)
        _executingCoroutine.Stop();
}

// Runs one execution from the BeforeHit effects to Recovering. The ability is held by a reference
// that can turn null during a wait, so isExecuting tests the reference before the step, and it is
// asked again after each call or wait that might end the execution.
Routine AbilityAction::ExecutingCoroutine(Ref<AbilityAction> ability)
{
    const Ref<BattleActor> source = ability->Source();
    // Handlers of what the routine calls can end the execution in the middle of a step.
    const auto isExecuting = [ability] { return ability && ability->Step() == ActionStep::Executing; };

    ability->AddSelfEffects(EffectTiming::BeforeHit);
    // Taken once, after the BeforeHit effects are added, and shared by all volleys.
    const HitInfo hitInfo = HitInfo::From(*source);
    if (isExecuting() && ability->_breakStealth)
        source->Detection().BreakStealth();
    const RoutineHandle movement = isExecuting() ? ability->StartMovement() : RoutineHandle();
    if (!isExecuting())
        co_return;
    // Measured once, so every volley derives its animation duration from the same distance, even
    // if the actors move meanwhile.
    const float targetDistance = ability->TargetDistance();

    for (int index = 0; isExecuting() && index < std::ssize(ability->_spawns); ++index) {
        const float duration = ability->AnimationDurationOf(At(ability->_spawns, index), targetDistance);
        // Copied before the volley fires, because the ability may be gone by the time the delay is
        // awaited.
        const float delay = At(ability->_spawns, index).Delay();

        ability->BeginVolley(index, duration);
        if (ability->_projectileWaitForAnimation)
            co_await Wait(duration);
        // Being disabled ends only the volleys. The routine still waits for the movement, adds the
        // AfterHit effects and recovers, unless the step has changed.
        if (!isExecuting() || source->Stats().IsDisabled())
            break;
        ability->FireVolley(index, hitInfo);
        // The last volley is followed by its delay too, which postpones recovery by that time.
        co_await Wait(delay);
    }

    // A movement that outlasts the volleys keeps the ability in Executing until it ends.
    if (movement.IsRunning())
        co_await Wait(movement);
    if (isExecuting())
        ability->AddSelfEffects(EffectTiming::AfterHit);
    // Asked again because the effects just added can end the execution, and Recovering must not
    // overwrite the step that followed.
    if (isExecuting())
        ability->SetStep(ActionStep::Recovering);
}

void AbilityAction::AddSelfEffects(EffectTiming timing) const
{
    BattleActor& source = RequireSource();
    const Navigator& navigator = source.GetNavigator();
    const auto scope = source.StatsChanger();
    for (const EffectInfo& info : _selfEffects) {
        if (!info.GetEffect())
            Fail("The ability on \"{}\" has a self effect without an effect", GetObject().Path());
        // Comparing the two flags sorts each effect into exactly one of the two passes, so a full
        // execution adds it once.
        if (info.GetEffect()->BeforeHit() == (timing == EffectTiming::BeforeHit))
            source.Effects().Add(info, &source, 0, navigator.PositionCenter(), navigator.GetDirection());
    }
}

// The routine gets its own share of the movement record. Without a movement the caller receives an
// empty handle.
RoutineHandle AbilityAction::StartMovement()
{
    return _movement ? Routines::Start(Move(_movement, this), RequireSource().GetObject()) : RoutineHandle();
}

void AbilityAction::BeginVolley(int index, float duration)
{
    const ProjectileSpawn& spawn = At(_spawns, index);
    ShowHoldWeapon();
    if (CharacterAnimation* animation = RequireSource().GetCharacterAnimation()) {
        // The setting counts from 1 and the animation from 0, so 3 plays index 2. A setting below
        // 1 falls back to the volley's own index.
        const int comboIndex = spawn.AnimationComboIndex() >= 1 ? spawn.AnimationComboIndex() - 1 : index;
        animation->Play(spawn.ActionAnimation(), duration, comboIndex, spawn.ActionAnimationLayer());
    }
    // The effect plays either here or in FireVolley, depending on this one flag, and so once per
    // volley.
    if (spawn.AttackFXSpawnDuringAnimation())
        PlayAttackFX(spawn, Source());
}

void AbilityAction::FireVolley(int index, const HitInfo& hitInfo)
{
    const ProjectileSpawn& spawn = At(_spawns, index);
    HideHoldWeapon();
    // Target and position are read at each volley, so later volleys follow a target that has moved
    // or changed.
    ProjectileGroup::Spawn(spawn.ProjectileGroups(), Source(), hitInfo, TargetCharacter(), TargetPosition());
    if (!spawn.AttackFXSpawnDuringAnimation())
        PlayAttackFX(spawn, Source());
}

}  // namespace battle
