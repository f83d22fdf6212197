/*
 * Counts the hits its carrier takes and answers them with effects and temporary stat modifiers.
 * Each stack has a state that listens before and after every hit. The early handler counts the hit
 * and, if the conditions hold, adds its effects, marks the trigger and holds the modifiers; the
 * late handler waits for the required outcome, adds its own effects and lets the modifiers go.
 * Added effects can re-enter these handlers or stop the state, so flags are changed before effects
 * are added and read again afterwards.
 */
#include "battle/effects/hit_trigger_effect.h"

#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/effects/effect_list.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

// Negative on purpose: it is neither 0, which means used up, nor above 0, which would be counted
// down.
constexpr int Unlimited = -1;

}  // namespace

/// The effects that it adds can hit the carrier again or end the stack, so it checks its serial after adding them.
class HitTriggerEffect::State final : public EffectState {
public:
    void Start(HitTriggerEffect& effect, BattleActor& target, BattleActor* source);
    void Update();
    void Stop();

private:
    void PreHit(BattleActor& sender, HitInfo& hitInfo, Vector3 damagePosition, BattleActor* source);
    void PostHit(BattleActor& sender, const HitResult& hitResult, Vector3 damagePosition, BattleActor* source);
    void CountHit(BattleActor* source);
    bool CanFire() const;
    bool IsRequiredOutcome(const HitResult& hitResult) const;
    /// Says whether the stack is still there afterwards.
    bool AddTriggeredEffects(EffectTiming timing, BattleActor* hitSource);
    void HoldModifiers(bool hold);

    Ref<HitTriggerEffect> _effect;
    Ref<BattleActor> _triggerEffectTarget;
    Ref<BattleActor> _triggerEffectSource;
    std::uint32_t _serial = 0;  // changes at each Stop
    // Set by PreHit and kept until a PostHit brings the required outcome, which may belong to a
    // later hit.
    bool _hasTriggered = false;
    // Remembers whether the modifiers are applied, so each apply is matched by exactly one cancel.
    bool _holdsModifiers = false;
    int _triggerLeft = 0;
    int _hitCount = 0;
    // Minus infinity lets the first trigger pass any finite cooldown.
    float _latestTriggerTime = -Infinity;
    float _latestHitTime = -Infinity;
    Ref<BattleActor> _latestHitSource;
};

// Sets only what depends on the application. The counters, times and flags are expected at their
// initial values, which Stop restores.
void HitTriggerEffect::State::Start(HitTriggerEffect& effect, BattleActor& target, BattleActor* source)
{
    _effect = effect;
    _triggerEffectTarget = target;
    _triggerEffectSource = source;
    _triggerLeft = effect._triggerCount >= 1 ? effect._triggerCount : Unlimited;
    target.PreHit.Add(*this, &State::PreHit);
    target.PostHit.Add(*this, &State::PostHit);
}

void HitTriggerEffect::State::Update()
{
    // With 1 trigger left, a count of 2 and a maximum of 5, this gives 3; with 4 left it is capped
    // at 5.
    const int refilled = TruncateToInt(static_cast<double>(_triggerLeft) + _effect->_triggerCount);
    _triggerLeft = std::min(refilled, _effect->_maxTriggerCount);
}

void HitTriggerEffect::State::Stop()
{
    _triggerEffectTarget->PreHit.Remove(*this, &State::PreHit);
    _triggerEffectTarget->PostHit.Remove(*this, &State::PostHit);
    // Needs the target, so it must come before the target is reset.
    HoldModifiers(false);

    ++_serial;
    // A null target also makes handlers that are still due in a running raise return at once.
    _triggerEffectTarget.Reset();
    _latestHitSource.Reset();
    _hasTriggered = false;
    _hitCount = 0;
    _latestTriggerTime = -Infinity;
    _latestHitTime = -Infinity;
}

void HitTriggerEffect::State::PreHit(BattleActor& sender, HitInfo&, Vector3, BattleActor* source)
{
    // An earlier handler of the same raise may have ended the stack.
    if (_triggerEffectTarget != &sender)
        return;
    // Every hit counts, also during the cooldown or when another condition fails.
    CountHit(source);
    if (!CanFire())
        return;

    Log::Info("prehit trigger");
    // Flag and count change before the effects are added, so a hit that these cause starts a new
    // count and can already complete this trigger in its PostHit.
    _hasTriggered = true;
    _hitCount = 0;
    if (!AddTriggeredEffects(EffectTiming::BeforeHit, source))
        return;
    _latestTriggerTime = Time::Now();
    // Leaves Unlimited at -1.
    if (_triggerLeft > 0)
        --_triggerLeft;
    // Not simply true: a hit inside the added effects may have completed the trigger already, and
    // then nothing must be held.
    HoldModifiers(_hasTriggered);
}

void HitTriggerEffect::State::PostHit(BattleActor& sender, const HitResult& hitResult, Vector3, BattleActor* source)
{
    // With the wrong outcome nothing is reset: the trigger stays marked and the modifiers stay
    // held for the next hit.
    if (_triggerEffectTarget != &sender || !_hasTriggered || !IsRequiredOutcome(hitResult))
        return;

    Log::Info("posthit trigger");
    // Cleared first, so the PostHit of a hit caused by these effects does not answer the same
    // trigger twice.
    _hasTriggered = false;
    if (!AddTriggeredEffects(EffectTiming::AfterHit, source))
        return;
    // True again if such an inner hit has set off a new trigger, whose modifiers must then stay.
    HoldModifiers(_hasTriggered);
    // The stack ends here and not in PreHit, so the last trigger still gets its effects after the
    // hit. The state may be stopped by this call, so nothing may follow it.
    if (_triggerLeft == 0)
        sender.Effects().RemoveAllStack(*_effect);
}

// With an interval of 2, hits at 1, 2.5 and 5 bring the count to 1, 2 and 1, as the last pause of
// 2.5 is too long. The first hit follows an infinite pause. A change of attacker restarts the
// count only with _hitCountSameSource.
void HitTriggerEffect::State::CountHit(BattleActor* source)
{
    const float pause = Time::Now() - std::exchange(_latestHitTime, Time::Now());
    if (pause > _effect->_hitInterval || (_effect->_hitCountSameSource && _latestHitSource != source))
        _hitCount = 0;
    _latestHitSource = source;
    ++_hitCount;
}

bool HitTriggerEffect::State::CanFire() const
{
    const HitTriggerEffect& effect = *_effect;
    const BattleActor& target = *_triggerEffectTarget;
    if (_hitCount < effect._hitCount || _triggerLeft == 0)
        return false;
    const float health = static_cast<float>(target.HP()) / static_cast<float>(target.Stats().ActualMaxHP());
    // The limit itself still fires: 50 of 100 HP passes at 0.5. A limit of 1 or more switches the
    // test off.
    if (effect._hpBelowPercent < 1.0f && health > effect._hpBelowPercent)
        return false;
    if (effect._requireBP && (target.Stats().ActualMaxBP() < 1 || target.BP() <= 0))
        return false;
    return effect._cooldown <= 0.0f || Time::Now() - _latestTriggerTime >= effect._cooldown;
}

bool HitTriggerEffect::State::IsRequiredOutcome(const HitResult& hitResult) const
{
    // A requirement that is not set passes. Those that are set must all hold for the same hit.
    return (!_effect->_requireBlock || hitResult.Detail == HitResultDetail::Blocked) &&
           (!_effect->_requireDodge || hitResult.Detail == HitResultDetail::Missed) &&
           (!_effect->_requireBreakBarrier || hitResult.Barrier == HitBarrier::BreakBarrier);
}

bool HitTriggerEffect::State::AddTriggeredEffects(EffectTiming timing, BattleActor* hitSource)
{
    // The serial and the applier are copied because the added effects may stop this state, or even
    // start it again for another stack.
    const std::uint32_t serial = _serial;
    const Ref<BattleActor> applier = _triggerEffectSource;
    // The applier of this stack, not the attacker, is credited with the effects on both sides.
    AddEffects(_effect->_hitTargetEffects, _triggerEffectTarget, applier, timing);
    AddEffects(_effect->_hitSourceEffects, hitSource, applier, timing);
    // A set target alone would not prove it, since a new stack may have taken the state; the
    // serial tells them apart.
    return serial == _serial && _triggerEffectTarget;
}

void HitTriggerEffect::State::HoldModifiers(bool hold)
{
    // The flag is switched before the stats are touched, and a repeated request does nothing.
    if (std::exchange(_holdsModifiers, hold) == hold)
        return;
    if (hold)
        _triggerEffectTarget->Stats().ApplyModifiers(_effect->_hitStatsModifiers, 1.0f);
    else
        _triggerEffectTarget->Stats().CancelModifiers(_effect->_hitStatsModifiers, 1.0f);
}

HitTriggerEffect::HitTriggerEffect() = default;
HitTriggerEffect::~HitTriggerEffect() = default;

void HitTriggerEffect::Describe(TypeBuilder<HitTriggerEffect>& type)
{
    type.Base<GenericEffect>();
    type.Field("_duration", &HitTriggerEffect::_duration);
    type.Field("_triggerCount", &HitTriggerEffect::_triggerCount);
    type.Field("_maxTriggerCount", &HitTriggerEffect::_maxTriggerCount);
    type.Field("_hitCount", &HitTriggerEffect::_hitCount);
    type.Field("_hitCountSameSource", &HitTriggerEffect::_hitCountSameSource);
    type.Field("_hitInterval", &HitTriggerEffect::_hitInterval);
    type.Field("_cooldown", &HitTriggerEffect::_cooldown);
    type.Field("_hpBelowPercent", &HitTriggerEffect::_hpBelowPercent);
    type.Field("_requireBP", &HitTriggerEffect::_requireBP);
    type.Field("_requireBlock", &HitTriggerEffect::_requireBlock);
    type.Field("_requireDodge", &HitTriggerEffect::_requireDodge);
    type.Field("_requireBreakBarrier", &HitTriggerEffect::_requireBreakBarrier);
    type.Field("_hitTargetEffects", &HitTriggerEffect::_hitTargetEffects);
    type.Field("_hitSourceEffects", &HitTriggerEffect::_hitSourceEffects);
    type.Field("_hitStatsModifiers", &HitTriggerEffect::_hitStatsModifiers);
}

EffectState* HitTriggerEffect::OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float,
                                             Vector3, Vector3, bool isStart)
{
    if (isStart)
        return _statePool.Start(*this, target, source);
    // A further application only refills the triggers. The handlers stay registered once, and the
    // first applier stays the one credited.
    EffectState::Cast<State>(state).Update();
    return state;
}

EffectState* HitTriggerEffect::OnCancelEffect(BattleActor&, EffectState* state, float, bool isEnd)
{
    return _statePool.Cancel(state, isEnd);
}

}  // namespace battle
