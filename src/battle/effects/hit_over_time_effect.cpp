/*
 * Runs one routine for each stack, which hits the carrier every time the interval has passed. The
 * state holds the running total; further applications and cancels change that total, and the
 * routine reads it at its next tick. The applier, element, interval and tick count are fixed when
 * the stack starts. The time of the latest tick is kept so that a further application can be
 * lengthened by it.
 */
#include "battle/effects/hit_over_time_effect.h"

#include "battle/battle_actor.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/routines/routine.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

// Repeated subtraction of the step leaves a tiny remainder; without this margin a due tick could
// slip by a whole step.
constexpr float TickTolerance = 0.00001f;  // seconds

}  // namespace

class HitOverTimeEffect::State final : public EffectState {
public:
    void Start(const HitOverTimeEffect& effect, BattleActor& target, BattleActor* source, int hitValue)
    {
        _target = target;
        _hitValue = hitValue;
        // The start stands in for a tick until the first one has come.
        _latestTickTime = Time::Now();
        _routine = Routines::Start(Tick(source, effect._hitElement, effect._tickInterval, effect.TickCount()),
                                   Segment::PhysicsStep);
    }

    void Stop()
    {
        // The routine works on this state's fields, so it is stopped before they are cleared.
        _routine.Stop();
        _target.Reset();
        _latestTickTime = -Infinity;
    }

    void UpdateHitValue(int deltaHitValue)
    {
        // The change is added, so a reduction must arrive as a negative number.
        _hitValue = TruncateToInt(static_cast<double>(_hitValue) + deltaHitValue);
    }
    float LatestTickTime() const { return _latestTickTime; }

private:
    Routine Tick(Ref<BattleActor> source, HitElement element, float interval, int tickCount);

    Ref<BattleActor> _target;
    int _hitValue = 0;
    float _latestTickTime = -Infinity;
    RoutineHandle _routine;
};

// The first hit comes one interval after the start: 0.5 seconds at a step of 0.02 take 25 steps.
// The loop ends by itself once the carrier is gone or dying.
Routine HitOverTimeEffect::State::Tick(Ref<BattleActor> source, HitElement element, float interval, int tickCount)
{
    // A passive starts while its carrier is still spawning.
    for (float countdown = interval; _target && _target->State() != BattleActorState::Dying;
         countdown -= Time::PhysicsStep) {
        if (countdown < TickTolerance) {
            // A total of 103 over 4 ticks gives 25 each, as the division drops the remainder. Each
            // tick is worth at least 1, even if the total has fallen to 0.
            const int value = tickCount < 1 ? 1 : std::max(_hitValue / tickCount, 1);
            _target->ApplyHit(value, 0, element, 0.0f, source.Get(), true);
            _latestTickTime = Time::Now();
            // Adding the interval, not resetting to it, keeps the remainder, so the ticks do not
            // drift.
            countdown += interval;
        }
        co_await NextStep();
    }
}

HitOverTimeEffect::HitOverTimeEffect() = default;
HitOverTimeEffect::~HitOverTimeEffect() = default;

void HitOverTimeEffect::Describe(TypeBuilder<HitOverTimeEffect>& type)
{
    type.Base<GenericEffect>();
    type.Field("_hitValueBase", &HitOverTimeEffect::_hitValueBase);
    type.Field("_hitValueAttackPowerRatio", &HitOverTimeEffect::_hitValueAttackPowerRatio);
    type.Field("_hitValueDamageRatio", &HitOverTimeEffect::_hitValueDamageRatio);
    type.Field("_hitElement", &HitOverTimeEffect::_hitElement);
    type.Field("_tickInterval", &HitOverTimeEffect::_tickInterval);
    type.Field("_duration", &HitOverTimeEffect::_duration);
}

void HitOverTimeEffect::OnLoad()
{
    // Written as a negation so that NaN is refused too. TickCount divides by this value.
    if (!(_tickInterval > 0.0f))
        Fail("The effect '{}' needs a _tickInterval above 0", Name());
}

// Deliberately one more than the intervals that fit.
int HitOverTimeEffect::TickCount() const
{
    // A duration of 3 with an interval of 1 gives 4, and 0 gives 1.
    return TruncateToInt(TruncateToInt(_duration / _tickInterval) + 1.0);
}

float HitOverTimeEffect::GetActualIntensity(BattleActor&, BattleActor* source, int damage, float intensity)
{
    const float attack =
        source ? _hitValueAttackPowerRatio * static_cast<float>(source->Stats().ActualAttackPower()) : 0.0f;
    // With ratio 0.5 of 40 attack power, base 10 and 0.1 of 100 damage, the sum is 20 + 10 + 10 =
    // 40, which intensity then scales. Without an applier the first share is 0.
    return intensity * (attack + static_cast<float>(_hitValueBase) + _hitValueDamageRatio * static_cast<float>(damage));
}

float HitOverTimeEffect::GetActualDuration(BattleActor& target, BattleActor*, EffectState* state, float duration)
{
    const float modified = GetModifiedDuration(duration, target);
    // The time since the latest tick deliberately lengthens a further application.
    return state ? modified + (Time::Now() - EffectState::Cast<State>(state).LatestTickTime()) : modified;
}

EffectState* HitOverTimeEffect::OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state,
                                              float deltaIntensity, Vector3, Vector3, bool isStart)
{
    // Only the first application's applier is handed to the routine; later ones add to the total
    // but the hits keep the first applier as source.
    if (isStart)
        return _statePool.Start(*this, target, source, RoundToInt(deltaIntensity));
    EffectState::Cast<State>(state).UpdateHitValue(RoundToInt(deltaIntensity));
    return state;
}

EffectState* HitOverTimeEffect::OnCancelEffect(BattleActor&, EffectState* state, float deltaIntensity, bool isEnd)
{
    // If the stack lives on, its remaining ticks are dealt from the changed total.
    EffectState::Cast<State>(state).UpdateHitValue(RoundToInt(deltaIntensity));
    return _statePool.Cancel(state, isEnd);
}

}  // namespace battle
