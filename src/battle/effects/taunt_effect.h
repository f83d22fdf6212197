#pragma once

#include "battle/effects/effect_state_pool.h"
#include "battle/stats_modifiers.h"

namespace battle {

/// Takes control of its carrier and sets it on the applier. It ends early once the carrier cannot target the applier.
///
/// An actor that is already controlled refuses it.
class TauntEffect final : public SpecificEffect {
public:
    TauntEffect();
    ~TauntEffect() override;

    float Duration() const override { return _duration; }
    int LiveStateCount() const override { return _statePool.TakenCount(); }

    float GetActualIntensity(BattleActor& target, BattleActor* source, int damage, float intensity) override;
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;
    EffectState* OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd) override;

    static void Describe(engine::TypeBuilder<TauntEffect>& type);

private:
    class State;

    float _duration = 0.0f;

    StatsModifiers _statsModifiers;
    EffectStatePool<State> _statePool;
};

}  // namespace battle
