/*
 * Plays a wind-up animation and then fires a burst of shots, and works out the figures used to
 * balance such an attack. Entering Executing starts a routine that takes one hit record, waits for
 * the animation, fires shot by shot through Fire and finally moves on to Recovering; leaving
 * Executing stops it. The flag _firstShot ties firing to the cooldown: it is cleared when an
 * execution starts, set by Fire and read by CooldownDuration.
 */
#include "battle/actions/attack_action.h"

#include "battle/animations/character_animation.h"
#include "battle/battle_actor.h"
#include "battle/fx/hit_fx.h"
#include "battle/hits/hit_info.h"
#include "battle/projectiles/projectile_group.h"
#include "engine/data/type_builder.h"
#include "library/navigation/navigator.h"
#include "library/pooling/pool.h"

namespace battle {

using namespace engine;
using namespace library;

namespace {

constexpr int PreloadedProjectiles = 20;
constexpr int PreloadedAttackFX = 5;
constexpr float RepeaterBurst = 3.0f;  // shots

}  // namespace

void AttackAction::Describe(TypeBuilder<AttackAction>& type)
{
    type.Field("Type", &AttackAction::Type);
    type.Field("ProjectileGroup", &AttackAction::ProjectileGroup).Required();
    type.Field("Animation", &AttackAction::Animation);
    type.Field("PredictAim", &AttackAction::PredictAim);
    type.Field("SpawnCount", &AttackAction::SpawnCount);
    type.Field("SpawnDelay", &AttackAction::SpawnDelay);
    type.Field("AttackFX", &AttackAction::AttackFX);
}

// A repeater spreads one delay over its burst: an animation of 0.3 and a delay of 0.6 give (0.9 +
// 0.6) / 3 = 0.5 seconds. Other types pay the delay on every shot, here 0.9 seconds.
float AttackAction::GetAverageFireRateInterval(float animationDuration, float attackDelay) const
{
    if (Type == AttackType::Repeater)
        return (animationDuration * RepeaterBurst + attackDelay) / RepeaterBurst;
    return animationDuration + attackDelay;
}

float AttackAction::GetDPS(const BattleActorStats& stats) const
{
    const float interval = GetAverageFireRateInterval(stats.AttackAnimationDuration, stats.AttackDelay);
    // The average gain from critical hits: a rate of 0.2 with a bonus of 0.5 gives 1.1. At attack
    // power 100 and an interval of 0.5 that makes 220, or 440 for a shotgun.
    const float criticalFactor = stats.CriticalHitRate * stats.CriticalHitBonus + 1.0f;
    const float dps = criticalFactor * static_cast<float>(stats.AttackPower()) / interval;
    return Type == AttackType::Shotgun ? dps * 2.0f : dps;
}

float AttackAction::MaxRange() const
{
    // Without a source the range is 0, so it can be asked for before the attack is bound.
    return Source() ? Source()->Stats().ActualAttackRange() : 0.0f;
}

float AttackAction::AngularRange() const
{
    return Source() ? Source()->Stats().AttackAngularRange : 0.0f;
}

float AttackAction::CooldownDuration() const
{
    // An execution that was interrupted before its first shot costs no cooldown.
    return Source() && _firstShot ? Source()->Stats().ActualAttackDelay() : 0.0f;
}

float AttackAction::EvaluateReachTargetTime(bool /*skipProjectileMoveDuration*/) const
{
    const Vector3 origin = RequireSource().GetNavigator().PositionCenter();
    // The flag is ignored: the projectile is asked for its time from the source's centre to the
    // target position in either case.
    return ProjectileGroup->Projectile->EvaluateReachTargetTime(origin, TargetPosition());
}

void AttackAction::OnCreate()
{
    // Failing at creation names the object, instead of leaving a null group to be dereferenced
    // below or at the first shot.
    if (!ProjectileGroup)
        Fail("The attack on \"{}\" needs a ProjectileGroup", GetObject().Path());

    Pool::Instance().Preload(*ProjectileGroup->Projectile, PreloadedProjectiles, false, PreloadedProjectiles);
    if (AttackFX)
        Pool::Instance().Preload(*AttackFX, PreloadedAttackFX, false, PreloadedAttackFX);
}

void AttackAction::OnActionStepChanged(ActionStep previousStep)
{
    // The listeners come first, and so still read the previous execution's cooldown: a combo relies on that.
    BattleAction::OnActionStepChanged(previousStep);

    // The old routine is stopped before a new one can take over the handle.
    if (previousStep == ActionStep::Executing)
        _executingCoroutine.Stop();
    if (Step() == ActionStep::Executing) {
        // Cleared before the routine starts, so that a shot fired by the routine cannot have its
        // mark wiped.
        _firstShot = false;
        _executingCoroutine = Routines::Start(ExecutingCoroutine(this), RequireSource().GetObject());
    }
}

Routine AttackAction::ExecutingCoroutine(Ref<AttackAction> attack)
{
    const Ref<BattleActor> source = attack->Source();
    // Handlers of what the routine calls can end the execution in the middle of a step.
    const auto isExecuting = [attack] { return attack && attack->Step() == ActionStep::Executing; };

    // Taken before stealth is broken and before the wind-up, so changes to the source during the
    // animation do not alter the record.
    const HitInfo hitInfo = HitInfo::From(*source);
    source->Detection().BreakStealth();
    const float duration = source->Stats().ActualAttackAnimationDuration();
    attack->Animate(duration, 0);
    co_await Wait(duration);

    if (isExecuting() && attack->AttackFX)
        Pool::Instance().Spawn(*attack->AttackFX).StartFX(*source, nullptr);

    for (int shot = 0; isExecuting() && shot < attack->SpawnCount; ++shot) {
        // The wind-up has already played shot 0. Later shots pass a duration of 0 and their own
        // index.
        if (shot > 0)
            attack->Animate(0.0f, shot);
        // A source disabled during the wind-up fires nothing, so _firstShot stays false and no
        // cooldown follows, though the attack still moves on to Recovering.
        if (source->Stats().IsDisabled())
            break;
        attack->Fire(hitInfo);
        // Three shots have two waits, with none after the last. Attack speed is read anew each
        // time: a delay of 0.3 at speed 1.5 waits 0.2 seconds.
        if (shot < attack->SpawnCount - 1)
            co_await Wait(attack->SpawnDelay / source->Stats().ActualAttackSpeed());
    }

    if (isExecuting())
        attack->SetStep(ActionStep::Recovering);
}

void AttackAction::Animate(float duration, int shot) const
{
    if (CharacterAnimation* animation = RequireSource().GetCharacterAnimation())
        animation->Play(Animation, duration, shot);
}

void AttackAction::Fire(const HitInfo& hitInfo)
{
    BattleActor& source = RequireSource();
    // A predicted shot is given a point and no character. Without a target that point lies ahead
    // of the source's centre in its facing direction, so the shot still has somewhere to go.
    if (PredictAim) {
        const Navigator& navigator = source.GetNavigator();
        const Vector3 point =
            TargetCharacter() ? GetPredictedPosition() : navigator.PositionCenter() + navigator.GetDirection();
        ProjectileGroup->Spawn(&source, hitInfo, nullptr, point);
    } else {
        ProjectileGroup->Spawn(&source, hitInfo, TargetCharacter(), TargetPosition());
    }
    // From here on CooldownDuration reports the attack delay, even if the rest of the burst is cut
    // short.
    _firstShot = true;
}

}  // namespace battle
