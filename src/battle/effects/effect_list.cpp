/*
 * Filters a list of effects by timing and hands the ones that pass to the receiver's effect
 * container.
 */
#include "battle/effects/effect_list.h"

#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/effects/effect.h"

namespace battle {

using namespace engine;

void AddEffects(std::span<const EffectInfo> effects, Ref<BattleActor> receiver, Ref<BattleActor> source,
                EffectTiming timing, int damage, Vector3 forcePositionOrigin)
{
    for (const EffectInfo& info : effects) {
        const Effect* effect = info.GetEffect();
        if (!effect || !receiver)
            continue;
        // AfterHit makes the right side false, and so picks the effects whose BeforeHit is false
        // as well.
        if (timing == EffectTiming::Any || effect->BeforeHit() == (timing == EffectTiming::BeforeHit))
            receiver->Effects().Add(info, source.Get(), damage, forcePositionOrigin);
    }
}

}  // namespace battle
