#pragma once

#include "battle/battle.h"
#include "battle/battle_actor.h"

namespace game {

/// The registered enemy of `seeker` that is nearest edge to edge, strictly within `range`, of those that `accepts`
/// takes. On a tie, the one that registered first.
template <class Filter>
battle::BattleActor* NearestEnemy(const battle::BattleActor& seeker, float range, Filter accepts)
{
    battle::BattleActor* nearest = nullptr;
    for (const engine::Ref<battle::BattleActor>& enemy : battle::Battle::Instance().GetEnemyCharacters(seeker)) {
        const float distance = seeker.DistanceXZTo(*enemy, false);
        if (distance < range && accepts(*enemy)) {
            nearest = enemy.Get();
            range = distance;
        }
    }
    return nearest;
}

inline battle::BattleActor* NearestEnemy(const battle::BattleActor& seeker, float range)
{
    return NearestEnemy(seeker, range, [](const battle::BattleActor&) { return true; });
}

}  // namespace game
