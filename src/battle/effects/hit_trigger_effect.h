#pragma once

#include "battle/effects/effect_info.h"
#include "battle/effects/effect_state_pool.h"
#include "battle/effects/generic_effect.h"
#include "battle/stats_modifiers.h"

namespace battle {

/// Counts the hits that its carrier takes, heals included, and fires when a run of them meets its conditions.
///
/// A firing has two halves. Before the hit it adds the before-hit effects and lays its modifiers on the carrier; after
/// the first hit with the required outcome it adds the other effects and takes the modifiers off again.
class HitTriggerEffect final : public GenericEffect {
public:
    HitTriggerEffect();
    ~HitTriggerEffect() override;

    bool BeforeHit() const override { return true; }
    float Duration() const override { return _duration; }
    int LiveStateCount() const override { return _statePool.TakenCount(); }

    float GetActualDuration(BattleActor&, BattleActor*, EffectState*, float) override { return _duration; }
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;
    EffectState* OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd) override;

    static void Describe(engine::TypeBuilder<HitTriggerEffect>& type);

private:
    class State;

    float _duration = 10.0f;
    int _triggerCount = 0;     // granted by each application; below 1 there is no limit
    int _maxTriggerCount = 0;  // caps what a further application leaves, deliberately even at 0
    int _hitCount = 5;
    bool _hitCountSameSource = false;
    float _hitInterval = engine::Infinity;  // a longer pause starts the count again
    float _cooldown = 0.0f;
    float _hpBelowPercent = 1.0f;  // a share of the maximum, before the hit
    bool _requireBP = false;
    bool _requireBlock = false;
    bool _requireDodge = false;
    bool _requireBreakBarrier = false;
    std::vector<EffectInfo> _hitTargetEffects;
    std::vector<EffectInfo> _hitSourceEffects;
    StatsModifiers _hitStatsModifiers;

    EffectStatePool<State> _statePool;
};

}  // namespace battle
