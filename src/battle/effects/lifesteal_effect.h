#pragma once

#include "battle/effects/generic_effect.h"

namespace battle {

/// Heals the applier when the target has no health left. On a target that is still up it is refused.
class LifestealEffect final : public GenericEffect {
public:
    bool IsInstant() const override { return true; }

    float GetActualIntensity(BattleActor& target, BattleActor* source, int damage, float intensity) override;
    float GetActualDuration(BattleActor&, BattleActor*, EffectState*, float) override { return -1.0f; }
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;

    static void Describe(engine::TypeBuilder<LifestealEffect>& type);

private:
    float _targetMaxHPRatio = 0.0f;     // the heal, as a share of the target's maximum health
    float _sourceMaxHPMaxRatio = 0.0f;  // its cap, as a share of the applier's
};

}  // namespace battle
