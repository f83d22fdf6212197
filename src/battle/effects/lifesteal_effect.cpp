/*
 * Turns the death of a target into one healing hit on the applier: GetActualIntensity refuses a
 * target that still has health or works out the amount, and OnApplyEffect delivers it without
 * keeping a state.
 */
#include "battle/effects/lifesteal_effect.h"

#include "battle/battle_actor.h"
#include "engine/data/type_builder.h"

#include <algorithm>

namespace battle {

using namespace engine;

void LifestealEffect::Describe(TypeBuilder<LifestealEffect>& type)
{
    type.Base<GenericEffect>();
    type.Field("_targetMaxHPRatio", &LifestealEffect::_targetMaxHPRatio);
    type.Field("_sourceMaxHPMaxRatio", &LifestealEffect::_sourceMaxHPMaxRatio);
}

float LifestealEffect::GetActualIntensity(BattleActor& target, BattleActor* source, int, float)
{
    if (target.HP() >= 1 || !source)
        return -1.0f;
    const float taken = _targetMaxHPRatio * static_cast<float>(target.Stats().ActualMaxHP());
    // The cap comes before the recovery rate: 100 taken against a cap of 80, at a rate of 1.5,
    // gives 120.
    const float cap = _sourceMaxHPMaxRatio * static_cast<float>(source->Stats().ActualMaxHP());
    // The recovery rate deliberately counts here and again in the healing hit.
    return std::min(taken, cap) * source->Stats().RecoveryRate;
}

EffectState* LifestealEffect::OnApplyEffect(BattleActor&, BattleActor* source, EffectState*, float deltaIntensity,
                                            Vector3, Vector3, bool)
{
    // An amount that rounds to 0 still heals 1.
    if (source)
        source->ApplyHit(std::max(RoundToInt(deltaIntensity), 1), 0, HitElement::RegenHP, 0.0f, nullptr, true);
    return nullptr;
}

}  // namespace battle
