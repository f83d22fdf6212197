#pragma once

#include "battle/effects/effect_info.h"
#include "battle/effects/effect_state_pool.h"
#include "battle/effects/generic_effect.h"

namespace battle {

/// Adds effects to its carrier and to the killer as the carrier's death is confirmed, and can call that death off.
///
/// It restores nothing: unless one of its effects does, the carrier dies again at its next change of stats.
class PreKillTriggerEffect final : public GenericEffect {
public:
    PreKillTriggerEffect();
    ~PreKillTriggerEffect() override;

    float Duration() const override { return _duration; }
    int LiveStateCount() const override { return _statePool.TakenCount(); }

    float GetActualDuration(BattleActor&, BattleActor*, EffectState*, float) override { return _duration; }
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;
    EffectState* OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd) override;

    static void Describe(engine::TypeBuilder<PreKillTriggerEffect>& type);

private:
    class State;

    float _duration = 10.0f;
    int _maxTrigger = 1;  // for each stack; a further application grants no more
    bool _cancelKill = false;
    std::vector<EffectInfo> _hitTargetEffects;
    std::vector<EffectInfo> _hitSourceEffects;  // for the killer

    EffectStatePool<State> _statePool;
};

}  // namespace battle
