#pragma once

#include "battle/effects/effect_info.h"
#include "battle/effects/effect_state_pool.h"
#include "battle/effects/generic_effect.h"

namespace battle {

/// A clock: at every interval it adds effects to its carrier, and others to the actor that first applied it.
class AutoTriggerEffect final : public GenericEffect {
public:
    AutoTriggerEffect();
    ~AutoTriggerEffect() override;

    int LiveStateCount() const override { return _statePool.TakenCount(); }

    float GetActualDuration(BattleActor&, BattleActor*, EffectState*, float) override { return _duration; }
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;
    EffectState* OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd) override;

    static void Describe(engine::TypeBuilder<AutoTriggerEffect>& type);

private:
    class State;

    float _duration = engine::Infinity;
    float _warmUp = -1.0f;  // seconds; without one it first triggers as it is applied
    float _interval = 5.0f;
    std::vector<EffectInfo> _targetEffects;
    std::vector<EffectInfo> _sourceEffects;

    EffectStatePool<State> _statePool;
};

}  // namespace battle
