#pragma once

#include "battle/effects/effect_state_pool.h"
#include "battle/effects/generic_effect.h"

namespace battle {

/// Several effects as one stack, with the group's own tags and FX and the numbers of its first member.
///
/// The members are applied and cancelled on the group's schedule. One that would end its own stack, as a push does
/// after its travel, cannot end the group's.
class GroupEffect final : public GenericEffect {
public:
    GroupEffect();
    ~GroupEffect() override;

    bool BeforeHit() const override;
    float Intensity() const override;
    float MaxIntensity() const override;
    bool IsInstant() const override;
    float Duration() const override;
    int LiveStateCount() const override { return _statePool.TakenCount(); }

    float GetActualIntensity(BattleActor& target, BattleActor* source, int damage, float intensity) override;
    float GetActualDuration(BattleActor& target, BattleActor* source, EffectState* state, float duration) override;
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;
    EffectState* OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd) override;

    static void Describe(engine::TypeBuilder<GroupEffect>& type);

private:
    struct State;

    Effect* MainEffect() const { return _effects.empty() ? nullptr : _effects.front().Get(); }

    std::vector<engine::Ref<Effect>> _effects;  // empty slots are passed over

    EffectStatePool<State> _statePool;
};

}  // namespace battle
