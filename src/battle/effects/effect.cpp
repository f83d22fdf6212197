/*
 * Gives a status effect its neutral defaults: values pass through unchanged, and the hooks keep no
 * state and spawn no FX, so a kind overrides just what it needs. The real work here is scaling a
 * duration by the target's modifiers for the effect's tags.
 */
#include "battle/effects/effect.h"

#include "battle/battle_actor.h"
#include "battle/battle_actor_stats.h"
#include "battle/effects/effect_tag.h"
#include "engine/data/type_builder.h"

#include <algorithm>

namespace battle {

using namespace engine;

void EffectState::FailOnCast(const std::type_info& wanted)
{
    Fail("An effect was handed a state that is not its own {}", ShortTypeName(wanted));
}

void Effect::Describe(TypeBuilder<Effect>& type)
{
    type.Field("_description", &Effect::_description);
    type.Field("_tags", &Effect::_tags);
}

float Effect::GetActualIntensity(BattleActor&, BattleActor*, int, float intensity)
{
    return intensity;
}

int Effect::GetID(BattleActor&, BattleActor*) const
{
    return InstanceId();
}

float Effect::GetActualDuration(BattleActor&, BattleActor*, EffectState*, float duration)
{
    return duration;
}

EffectState* Effect::OnApplyEffect(BattleActor&, BattleActor*, EffectState*, float, Vector3, Vector3, bool)
{
    return nullptr;
}

EffectState* Effect::OnCancelEffect(BattleActor&, EffectState*, float, bool)
{
    return nullptr;
}

HitFX* Effect::OnAddFX(BattleActor&, BattleActor*)
{
    return nullptr;
}

void Effect::OnRemoveFX(HitFX*, BattleActor&, BattleActor*) {}

float Effect::GetModifiedDuration(float duration, const BattleActor& target) const
{
    if (_tags.Count() == 0)
        return duration;

    // Modifiers of several tags add up and do not compound. With 4 seconds, an AddP of 0.5 and an
    // Add of 1, the result is 4 * 1.5 + 1 = 7.
    float add = 0.0f;
    float addP = 0.0f;
    for (const Ref<EffectTag>& tag : _tags.Values()) {
        BattleActorStats::Modifier modifier;
        if (target.Stats().GetEffectDurationModifiers(*tag, modifier)) {
            add += modifier.Add;
            addP += modifier.AddP;
        }
    }

    // Tested apart, because an endless duration times 0 is not a number.
    const float factor = 1.0f + addP;
    // A factor of 0 or less drops the base duration, yet a positive Add can still leave some time.
    return std::max((factor > 0.0f ? duration * factor : 0.0f) + add, 0.0f);
}

}  // namespace battle
