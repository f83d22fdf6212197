#pragma once

#include "battle/effects/effect_state_pool.h"
#include "battle/effects/generic_effect.h"
#include "battle/hits/hit_element.h"

namespace battle {

/// Hits its carrier at a fixed interval: damage over time, or healing with a regeneration element.
///
/// An application's intensity is its total hit value. The total of the stack is divided among the ticks of `_duration`.
class HitOverTimeEffect final : public GenericEffect {
public:
    HitOverTimeEffect();
    ~HitOverTimeEffect() override;

    float Intensity() const override { return -1.0f; }
    float Duration() const override { return _duration; }
    int LiveStateCount() const override { return _statePool.TakenCount(); }

    float GetActualIntensity(BattleActor& target, BattleActor* source, int damage, float intensity) override;
    float GetActualDuration(BattleActor& target, BattleActor* source, EffectState* state, float duration) override;
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;
    EffectState* OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd) override;

    void OnLoad() override;

    static void Describe(engine::TypeBuilder<HitOverTimeEffect>& type);

private:
    class State;

    int TickCount() const;

    int _hitValueBase = 0;
    float _hitValueAttackPowerRatio = 0.0f;  // of the applier's attack power
    float _hitValueDamageRatio = 0.0f;       // of the hit that carried the effect
    HitElement _hitElement = HitElement::Melee;
    float _tickInterval = 0.0f;  // seconds; data must set it
    float _duration = 0.0f;      // with 0, every tick is worth the whole total

    EffectStatePool<State> _statePool;
};

}  // namespace battle
