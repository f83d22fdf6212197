#pragma once

#include "battle/effects/effect.h"
#include "battle/stats_modifiers.h"
#include "library/utils/simple_pool.h"

namespace battle {

/// Takes a summon away: for a moment it can neither attack nor be hurt, and then it returns to the pool without a
/// death.
class UnsummonEffect final : public Effect {
public:
    static constexpr float Delay = 0.5f;  // seconds

    UnsummonEffect();
    ~UnsummonEffect() override;

    int LiveStateCount() const override { return _statePool.TakenCount(); }

    float GetActualDuration(BattleActor&, BattleActor*, EffectState*, float) override { return Delay; }
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;
    EffectState* OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd) override;

    static void Describe(engine::TypeBuilder<UnsummonEffect>& type);

private:
    struct State;

    StatsModifiers _statsModifiers;
    library::SimplePool<State> _statePool;
};

}  // namespace battle
