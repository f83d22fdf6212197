#pragma once

#include "battle/effects/effect_info.h"
#include "battle/effects/effect_state_pool.h"
#include "battle/effects/generic_effect.h"

namespace battle {

/// Adds effects to its carrier whenever one of the carrier's actions has executed, in the name of the first applier.
class ActionTriggerEffect final : public GenericEffect {
public:
    ActionTriggerEffect();
    ~ActionTriggerEffect() override;

    float Duration() const override { return _duration; }
    int LiveStateCount() const override { return _statePool.TakenCount(); }

    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;
    EffectState* OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd) override;

    static void Describe(engine::TypeBuilder<ActionTriggerEffect>& type);

private:
    class State;

    float _duration = 10.0f;
    bool _triggerBeforeExecution = false;  // as the execution begins instead
    std::vector<EffectInfo> _sourceEffects;

    EffectStatePool<State> _statePool;
};

}  // namespace battle
