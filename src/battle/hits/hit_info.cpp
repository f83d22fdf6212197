/*
 * Fills a HitInfo from an actor's current stats; Accuracy and AdditionalEffects are not set here
 * and keep their defaults.
 */
#include "battle/hits/hit_info.h"

#include "battle/battle_actor.h"
#include "battle/battle_actor_stats.h"

namespace battle {

HitInfo HitInfo::From(const BattleActor& character)
{
    const BattleActorStats& stats = character.Stats();
    const int attackPower = stats.ActualAttackPower();
    return {
        .HitElement = stats.AttackElement,
        .HitValue = attackPower,
        .CriticalHitValue = engine::TruncateToInt(stats.ActualCriticalHitBonus() * static_cast<float>(attackPower)),
        .CriticalHitRate = stats.ActualCriticalHitRate(),
        .ForceRate = stats.ActualImpactRate(),
        .DisplayHit = true,
    };
}

}  // namespace battle
