/*
 * Puts a bundle of stat modifiers on the carrier and takes it off when the stack ends, switching
 * it in between as conditions change. Without conditions, OnApplyEffect and OnCancelEffect change
 * the stats directly and return no state. Otherwise a pooled State follows the stack: it sums the
 * intensity, listens to the target's events and may run a slow routine, and its later evaluations
 * go through UpdateMeetsConditions. Whatever is applied has to be cancelled with the same total,
 * so the State's active flag and intensity must match what the target carries.
 */
#include "battle/effects/stats_effect.h"

#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/battle_actor_stats.h"
#include "battle/hits/hit_result.h"
#include "battle/layer.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "library/navigation/navigator.h"

#include <array>

namespace battle {

using namespace engine;

namespace {

constexpr std::size_t MaxCollidersInRange = 64;

bool Includes(CharacterTeam teams, BattleActorTeam team)
{
    // Each team is one bit: a team of value 1 becomes 2, which is Ally, and one of value 2 becomes
    // 4, which is Enemy.
    return (static_cast<int>(teams) & (1 << static_cast<int>(team))) != 0;
}

}  // namespace

/// Follows the conditions of one stack, and switches its bundle on and off.
class StatsEffect::State final : public EffectState {
public:
    void Start(StatsEffect& effect, BattleActor& target, float intensity);
    void Update(float deltaIntensity);
    void Stop();

private:
    void SetSubscribed(bool isSubscribed);
    void UpdateMeetsConditions();
    Routine UpdateActively();
    // Goes through the target's effect list and asks for all stacks of this effect, not just the
    // one this state follows.
    void RemoveEffect() { _target->Effects().RemoveAllStack(*_effect); }

    // A raise in progress still calls the handlers of a state that has been stopped, or even passed on to another
    // actor.
    bool IsOn(const BattleActor& actor) const { return _target == &actor; }
    void TargetPostHit(BattleActor& sender, const HitResult& hitResult, Vector3 damagePosition, BattleActor* source);
    void RemoveIfDetected(BattleActor& sender);
    void TargetChanged(BattleActor& sender);
    void TargetActionStepChanged(BattleActor& sender, BattleAction& action, ActionStep previousStep);

    Ref<StatsEffect> _effect;
    Ref<BattleActor> _target;
    float _intensity = 0.0f;
    float _meetsConditionsTime = NaN;  // from when the conditions count as met; NaN while they are not
    bool _effectIsActive = false;
    RoutineHandle _activeUpdateCoroutine;
};

void StatsEffect::State::Start(StatsEffect& effect, BattleActor& target, float intensity)
{
    _effect = effect;
    _target = target;
    _intensity = intensity;

    if (effect._checkConditionsAfterAddingEffect) {
        // The conditions are judged with the modifiers in place. If the bundle doubles a maximum
        // health of 100 while the health stays at 50, the share tested is 0.25 instead of 0.5. A
        // failed test takes the bundle off again.
        effect.ApplyBundle(target, Change::Switch, intensity);
        _effectIsActive = effect.MeetsConditions(target);
        if (!_effectIsActive)
            effect.CancelBundle(target, Change::Switch, intensity);
    } else if (effect.MeetsConditions(target)) {
        effect.ApplyBundle(target, Change::Switch, intensity);
        _effectIsActive = true;
    }
    // An application that starts active counts as warmed up.
    if (_effectIsActive)
        _meetsConditionsTime = Time::Now();

    // Subscribing waits until the flag is settled, so the changes of stats above do not run the
    // evaluation on a half-started state.
    SetSubscribed(true);
    if (effect._requireActiveUpdate)
        _activeUpdateCoroutine = Routines::Start(UpdateActively(), Segment::Slow);
}

void StatsEffect::State::Update(float deltaIntensity)
{
    // The sum is kept up even while the bundle is off, because switching it on later applies the
    // whole of it at once.
    _intensity += deltaIntensity;
    if (_effectIsActive && deltaIntensity > 0.0f)
        _effect->ApplyBundle(*_target, Change::Strength, deltaIntensity);
    else if (_effectIsActive && deltaIntensity < 0.0f)
        _effect->CancelBundle(*_target, Change::Strength, -deltaIntensity);
}

void StatsEffect::State::Stop()
{
    // The order matters: the handlers go first so that cancelling the bundle does not evaluate the
    // conditions again, and the references are emptied last because the steps before need them.
    SetSubscribed(false);
    if (std::exchange(_effectIsActive, false))
        _effect->CancelBundle(*_target, Change::Switch, _intensity);
    _activeUpdateCoroutine.Stop();

    _effect.Reset();
    _target.Reset();
    _intensity = 0.0f;
    _meetsConditionsTime = NaN;
}

void StatsEffect::State::SetSubscribed(bool isSubscribed)
{
    const auto set = [this, isSubscribed](auto& event, auto handler) {
        if (isSubscribed)
            event.Add(*this, handler);
        else
            event.Remove(*this, handler);
    };

    const StatsEffect& effect = *_effect;
    BattleActor& target = *_target;
    if (effect._removedWhenDamaged)
        set(target.PostHit, &State::TargetPostHit);
    if (!effect._noStatsConditionsRequired)
        set(target.StatsChanged, &State::TargetChanged);
    if (effect._requireNotDetected)
        set(target.Detection().DetectionChanged(), &State::TargetChanged);
    if (effect._removedWhenDetected)
        set(target.Detection().DetectionChanged(), &State::RemoveIfDetected);
    if (!effect._noAbilitiesConditionRequired)
        set(target.ActionStepChanged, &State::TargetActionStepChanged);
}

void StatsEffect::State::UpdateMeetsConditions()
{
    const StatsEffect& effect = *_effect;
    // With a warm-up of 3 seconds, conditions first seen met at 10 count from 13. A failed
    // evaluation in between sets NaN, and the wait starts afresh.
    if (!effect.MeetsConditions(*_target))
        _meetsConditionsTime = NaN;
    else if (std::isnan(_meetsConditionsTime))
        _meetsConditionsTime = Time::Now() + effect._meetsConditionsWarmUp;

    // A comparison with NaN is false, so unmet conditions give inactive. No evaluation is
    // scheduled for the end of the warm-up: the next event or slow beat notices it.
    const bool shouldBeActive = _meetsConditionsTime <= Time::Now();
    if (shouldBeActive == _effectIsActive)
        return;
    // Reached only when the bundle was on, so a stack still waiting for its conditions is not
    // removed. The flag stays set for Stop, which then cancels the bundle.
    if (!shouldBeActive && effect._notMeetingConditionsRemovesEffect) {
        RemoveEffect();
        return;
    }

    // The flag goes first, because the change of stats may run this evaluation again.
    _effectIsActive = shouldBeActive;
    if (shouldBeActive)
        effect.ApplyBundle(*_target, Change::Switch, _intensity);
    else
        effect.CancelBundle(*_target, Change::Switch, _intensity);
}

Routine StatsEffect::State::UpdateActively()
{
    // The loop ends when the target is gone or inactive, and only Start begins another.
    while (_target && _target->IsActiveAndEnabled()) {
        UpdateMeetsConditions();
        co_await NextStep();
    }
}

void StatsEffect::State::TargetPostHit(BattleActor& sender, const HitResult& hitResult, Vector3, BattleActor*)
{
    if (IsOn(sender) && hitResult.Damage() != 0)
        RemoveEffect();
}

void StatsEffect::State::RemoveIfDetected(BattleActor& sender)
{
    // Runs only on a change of detection, so an effect given to an actor that is already detected
    // stays on at first.
    if (IsOn(sender) && sender.Detection().IsDetectedByEnemies())
        RemoveEffect();
}

void StatsEffect::State::TargetChanged(BattleActor& sender)
{
    if (IsOn(sender))
        UpdateMeetsConditions();
}

void StatsEffect::State::TargetActionStepChanged(BattleActor& sender, BattleAction&, ActionStep)
{
    TargetChanged(sender);
}

StatsEffect::StatsEffect() = default;
StatsEffect::~StatsEffect() = default;

void StatsEffect::Describe(TypeBuilder<StatsEffect>& type)
{
    type.Base<GenericEffect>();
    type.Field("_intensity", &StatsEffect::_intensity);
    type.Field("_maxIntensity", &StatsEffect::_maxIntensity);
    type.Field("_beforeHit", &StatsEffect::_beforeHit);
    type.Field("_duration", &StatsEffect::_duration);
    type.Field("_canBeResisted", &StatsEffect::_canBeResisted);
    type.Field("_removedWhenDamaged", &StatsEffect::_removedWhenDamaged);
    type.Field("_removedWhenDetected", &StatsEffect::_removedWhenDetected);
    type.Field("_checkConditionsAfterAddingEffect", &StatsEffect::_checkConditionsAfterAddingEffect);
    type.Field("_notMeetingConditionsRemovesEffect", &StatsEffect::_notMeetingConditionsRemovesEffect);
    type.Field("_hpRange", &StatsEffect::_hpRange);
    type.Field("_requireNotDetected", &StatsEffect::_requireNotDetected);
    type.Field("_requireFatigue", &StatsEffect::_requireFatigue);
    type.Field("_requireActiveBarrier", &StatsEffect::_requireActiveBarrier);
    type.Field("_requireDestroyedBarrier", &StatsEffect::_requireDestroyedBarrier);
    type.Field("_requireCasting", &StatsEffect::_requireCasting);
    type.Field("_requireNotCasting", &StatsEffect::_requireNotCasting);
    type.Field("_requireMoving", &StatsEffect::_requireMoving);
    type.Field("_requireNotMoving", &StatsEffect::_requireNotMoving);
    type.Field("_characterInRange", &StatsEffect::_characterInRange);
    type.Field("_characterNotInRange", &StatsEffect::_characterNotInRange);
    type.Field("_characterInRangeValue", &StatsEffect::_characterInRangeValue);
    type.Field("_characterInRangeCount", &StatsEffect::_characterInRangeCount);
    type.Field("_characterTeam", &StatsEffect::_characterTeam);
    type.Field("_requiredEffectTags", &StatsEffect::_requiredEffectTags);
    type.Field("_forbiddenEffectTags", &StatsEffect::_forbiddenEffectTags);
    type.Field("_meetsConditionsWarmUp", &StatsEffect::_meetsConditionsWarmUp);
    type.Field("_useModifierIntensityFactor", &StatsEffect::_useModifierIntensityFactor);
    type.Field("_statsModifiers", &StatsEffect::_statsModifiers);
    type.Field("_noConditionsRequired", &StatsEffect::_noConditionsRequired);
    type.Field("_noStatsConditionsRequired", &StatsEffect::_noStatsConditionsRequired);
    type.Field("_noAbilitiesConditionRequired", &StatsEffect::_noAbilitiesConditionRequired);
    type.Field("_usesCharacterRange", &StatsEffect::_usesCharacterRange);
    type.Field("_requireActiveUpdate", &StatsEffect::_requireActiveUpdate);
}

void StatsEffect::OnLoad()
{
    // This copy is not among the described fields, so it is derived here from the loaded
    // modifiers. Changes of strength use it.
    _modifiersWithoutFlags = _statsModifiers.WithoutFlags();
}

float StatsEffect::GetActualIntensity(BattleActor& target, BattleActor*, int, float intensity)
{
    // Tags count only at this point. MeetsConditions does not look at them, so a tag gained or
    // lost later does not switch the bundle.
    const std::uint32_t tags = target.Effects().GetTagMask();
    return _requiredEffectTags.Match(tags, true) && !_forbiddenEffectTags.Match(tags, false) ? intensity : -1.0f;
}

float StatsEffect::GetActualDuration(BattleActor& target, BattleActor*, EffectState*, float duration)
{
    if (!_canBeResisted)
        return duration;
    const float modified = GetModifiedDuration(duration, target);
    return modified < 0.0f ? -1.0f : modified;
}

EffectState* StatsEffect::OnApplyEffect(BattleActor& target, BattleActor*, EffectState* state, float deltaIntensity,
                                        Vector3, Vector3, bool isStart)
{
    // OnCancelEffect must branch on the same setting, since a stack started this way has no state
    // to cast when it ends.
    if (_noConditionsRequired) {
        ApplyBundle(target, isStart ? Change::Switch : Change::Strength, deltaIntensity);
        return nullptr;
    }
    if (!isStart) {
        EffectState::Cast<State>(state).Update(deltaIntensity);
        return state;
    }

    State& started = _statePool.Get();
    started.Start(*this, target, deltaIntensity);
    return &started;
}

EffectState* StatsEffect::OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd)
{
    if (_noConditionsRequired) {
        CancelBundle(target, isEnd ? Change::Switch : Change::Strength, -deltaIntensity);
        return nullptr;
    }

    State& running = EffectState::Cast<State>(state);
    if (!isEnd) {
        running.Update(deltaIntensity);
        return state;
    }
    // Stop comes before Release so that the pool takes back a state without subscriptions or
    // references. The intensity cancelled is the state's own sum, not deltaIntensity.
    running.Stop();
    _statePool.Release(running);
    return nullptr;
}

void StatsEffect::ApplyBundle(BattleActor& target, Change change, float intensity) const
{
    target.Stats().ApplyModifiers(BundleFor(change), FactorFor(change, intensity));
}

void StatsEffect::CancelBundle(BattleActor& target, Change change, float intensity) const
{
    target.Stats().CancelModifiers(BundleFor(change), FactorFor(change, intensity));
}

// A flag counts once for each call whatever the factor, and the calls between on and off need not pair up.
const StatsModifiers& StatsEffect::BundleFor(Change change) const
{
    return change == Change::Switch ? _statsModifiers : _modifiersWithoutFlags;
}

float StatsEffect::FactorFor(Change change, float intensity) const
{
    // With the factor, a start at 2, a raise of 1 and an end at 3 balance as 2 + 1 - 3 = 0.
    // Without it the same steps use 1, 0 and 1, so a change of strength adds nothing.
    if (_useModifierIntensityFactor)
        return intensity;
    return change == Change::Switch ? 1.0f : 0.0f;
}

bool StatsEffect::MeetsConditions(const BattleActor& target) const
{
    const float health = static_cast<float>(target.HP()) / static_cast<float>(target.Stats().ActualMaxHP());
    if (health < _hpRange.x || health > _hpRange.y)
        return false;
    if (_requireNotDetected && target.Detection().IsDetectedByEnemies())
        return false;
    if (_requireFatigue && !target.IsFatigued())
        return false;
    if (_requireActiveBarrier && target.BP() <= 0)
        return false;
    // An actor whose maximum is 0 has no barrier to lose, so having no points does not count as
    // destroyed for it.
    if (_requireDestroyedBarrier && (target.BP() > 0 || target.Stats().ActualMaxBP() == 0))
        return false;
    // Only the setting that contradicts the present state can fail the test: a casting target is
    // rejected by _requireNotCasting, any other by _requireCasting. With both set, the conditions
    // are never met.
    if (target.IsCasting() ? _requireNotCasting : _requireCasting)
        return false;
    if (target.GetNavigator().IsMoving() ? _requireNotMoving : _requireMoving)
        return false;
    // Comes last, so the physics query is spared when an earlier test has failed.
    return !_usesCharacterRange || MeetsRangeConditions(target);
}

bool StatsEffect::MeetsRangeConditions(const BattleActor& target) const
{
    std::array<Ref<Collider>, MaxCollidersInRange> colliders;
    const int found =
        Physics::OverlapSphere(target.GetNavigator().PositionCenter(), target.Stats().Radius + _characterInRangeValue,
                               colliders, Layer::MaskCharacterPhysic(), Triggers::Ignore);

    int count = 0;
    for (int i = 0; i < found; ++i) {
        const auto* other = At(colliders, i)->GetComponent<BattleActor>();
        if (other && IsCountedInRange(*other, target))
            ++count;
    }
    // With a required count of 3, finding 3 fails only under _characterNotInRange, and finding 2
    // only under _characterInRange.
    return count >= _characterInRangeCount ? !_characterNotInRange : !_characterInRange;
}

bool StatsEffect::IsCountedInRange(const BattleActor& other, const BattleActor& target) const
{
    const BattleActorTeam team = other.Stats().Team;
    if (&other == &target || (team != BattleActorTeam::Player && !Includes(_characterTeam, team)))
        return false;
    // An enemy of the target that has not been detected by its own enemies is left out, while an
    // actor that is no enemy counts even when hidden.
    return other.Detection().IsDetectedByEnemies() || !other.IsEnemyOf(target);
}

}  // namespace battle
