#pragma once

#include "battle/fx/battle_actor_fx.h"

namespace engine {
class Animator;
}

namespace battle {

struct HitResult;
class PoolableParticleFX;
class RigidbodyExplosionFX;

/// The look of a building that fights: it jolts under hits, and when it is destroyed it bursts into debris and
/// deactivates its actor. Its object needs an animator with a "Hit" trigger.
class BuildingFX final : public BattleActorFX {
public:
    static void Describe(engine::TypeBuilder<BuildingFX>& type);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void BattleActorPostHit(BattleActor& sender, const HitResult& hitResult, engine::Vector3 damagePosition,
                            BattleActor* source);
    void BattleActorPostKilled();

    engine::Ref<PoolableParticleFX> _hitFX;
    engine::Ref<PoolableParticleFX> _destructionFX;
    engine::Ref<RigidbodyExplosionFX> _rigidbodyExplosionFX;  // the building's own, which never comes back to it
    engine::Ref<engine::Transform> _hitFXPositionTransform;   // without one, this object

    engine::Ref<engine::Animator> _animator;
};

}  // namespace battle
