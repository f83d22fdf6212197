/*
 * Gathers the enemies around a point with one physics query into a fixed array, and judges whether
 * an actor is worth aiming at.
 */
#include "battle/projectiles/nearby_enemies.h"

#include "battle/battle_actor.h"
#include "battle/layer.h"
#include "engine/core/error.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace battle {

using namespace engine;

NearbyEnemies::NearbyEnemies(const BattleActor& source, Vector3 center, float radius)
{
    std::array<Ref<Collider>, Capacity> colliders;
    const int count = Physics::OverlapSphere(center, radius, colliders, Layer::MaskCharacterPhysic());
    for (int i = 0; i < count; ++i) {
        BattleActor* actor = BattleActor::From(*At(colliders, i)).Actor;
        // Only enemies move _count on, so the entries lie without gaps and cannot outnumber the
        // colliders found.
        if (actor && actor->IsEnemyOf(source))
            _enemies[_count++] = actor;
    }
}

bool IsWorthAimingAt(const BattleActor& actor)
{
    return actor.IsAlive() && !actor.Stats().IsInvulnerable() && !actor.Stats().IsPassingHitEffect();
}

}  // namespace battle
