/*
 * Passes each change of intensity on to the actor's running total; with nothing else to remember,
 * both methods return a null state.
 */
#include "battle/effects/amphibian_effect.h"

#include "battle/battle_actor.h"
#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

void AmphibianEffect::Describe(TypeBuilder<AmphibianEffect>& type)
{
    type.Base<Effect>();
}

EffectState* AmphibianEffect::OnApplyEffect(BattleActor& target, BattleActor*, EffectState*, float deltaIntensity,
                                            Vector3, Vector3, bool)
{
    target.SetAmphibianIntensity(target.AmphibianIntensity() + deltaIntensity);
    return nullptr;
}

EffectState* AmphibianEffect::OnCancelEffect(BattleActor& target, EffectState*, float deltaIntensity, bool)
{
    // Added, not subtracted: a cancel has to bring a negative delta, so that +1 and then -1
    // restore the total.
    target.SetAmphibianIntensity(target.AmphibianIntensity() + deltaIntensity);
    return nullptr;
}

}  // namespace battle
