#pragma once

#include "battle/effects/generic_effect.h"

namespace battle {

class ProjectileGroup;

/// Has the applier fire projectiles at the target, with the hit of its basic attack.
class ProjectileEffect final : public GenericEffect {
public:
    bool IsInstant() const override { return true; }

    float GetActualIntensity(BattleActor& target, BattleActor* source, int damage, float intensity) override;
    float GetActualDuration(BattleActor&, BattleActor*, EffectState*, float) override { return -1.0f; }
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;

    static void Describe(engine::TypeBuilder<ProjectileEffect>& type);

private:
    std::vector<std::shared_ptr<ProjectileGroup>> _projectiles;  // fired whole or not at all
    bool _ignoreTarget = false;                                  // they strike only the actors around it
    float _hpBelowPercent = 1.0f;                                // a share of the target's maximum health
};

}  // namespace battle
