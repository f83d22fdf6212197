#pragma once

#include "battle/effects/effect.h"

namespace battle {

/// Makes slow ground cheaper in its carrier's paths, by one point of amphibian intensity for each application.
class AmphibianEffect final : public SpecificEffect {
public:
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;
    EffectState* OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd) override;

    static void Describe(engine::TypeBuilder<AmphibianEffect>& type);
};

}  // namespace battle
