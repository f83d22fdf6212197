/*
 * Turns a building's hit and death events into particles, animation, debris and camera shakes.
 * OnCreate subscribes to the actor and OnDestroy unsubscribes; in between, a damaging hit plays
 * the small reaction and a kill plays the destruction and switches the actor's object off.
 */
#include "battle/fx/building_fx.h"

#include "battle/animator_hash.h"
#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/fx/camera_shake_fx.h"
#include "battle/fx/poolable_particle_fx.h"
#include "battle/fx/rigidbody_explosion_fx.h"
#include "battle/hits/hit_result.h"
#include "engine/animation/animator.h"
#include "engine/data/type_builder.h"
#include "library/pooling/pool.h"

namespace battle {

using namespace engine;
using library::Pool;

namespace {

constexpr int PreloadedHitFXCount = 10;
// Both shakes are equally strong; the one for the destruction only lasts longer.
constexpr CameraShakeFX HitShake{.Duration = 0.15f, .Magnitude = 0.25f, .Interval = 0.15f};
constexpr CameraShakeFX DestructionShake{.Duration = 0.5f, .Magnitude = 0.25f, .Interval = 0.15f};

}  // namespace

void BuildingFX::Describe(TypeBuilder<BuildingFX>& type)
{
    type.Base<BattleActorFX>();
    type.Expects<Animator>();
    type.Field("_hitFX", &BuildingFX::_hitFX);
    type.Field("_destructionFX", &BuildingFX::_destructionFX);
    type.Field("_rigidbodyExplosionFX", &BuildingFX::_rigidbodyExplosionFX).Required();
    type.Field("_hitFXPositionTransform", &BuildingFX::_hitFXPositionTransform);
}

void BuildingFX::OnCreate()
{
    // The base finds the actor, which the subscriptions below need.
    BattleActorFX::OnCreate();
    GetBattleActor().PostHit.Add(*this, &BuildingFX::BattleActorPostHit);
    GetBattleActor().PostKilled.Add(*this, &BuildingFX::BattleActorPostKilled);
    _animator = RequireComponent<Animator>();
    if (_hitFX)
        Pool::Instance().Preload(*_hitFX, PreloadedHitFXCount, false, PreloadedHitFXCount);
}

void BuildingFX::OnDestroy()
{
    // The actor may be destroyed before its FX, and then there is nothing left to unsubscribe
    // from.
    if (BattleActor* actor = FindBattleActor()) {
        actor->PostHit.Remove(*this, &BuildingFX::BattleActorPostHit);
        actor->PostKilled.Remove(*this, &BuildingFX::BattleActorPostKilled);
    }
}

void BuildingFX::BattleActorPostHit(BattleActor& /*sender*/, const HitResult& hitResult, Vector3 /*damagePosition*/,
                                    BattleActor* /*source*/)
{
    // A hit that did no damage causes no reaction at all.
    if (hitResult.Damage() == 0)
        return;

    _animator->SetTrigger(AnimatorHash::Hit);
    if (_hitFX) {
        const Transform& spot = _hitFXPositionTransform ? *_hitFXPositionTransform : GetTransform();
        Pool::Instance().Spawn(*_hitFX, spot.Position(), spot.Rotation(), Battle::Instance().FXTransform());
    }
    HitShake.Play();
}

void BuildingFX::BattleActorPostKilled()
{
    BattleActor& actor = GetBattleActor();
    const Battle& battle = Battle::Instance();
    // A kill that leaves the actor in another state, or that comes while the battle is paused,
    // shows nothing and leaves the object active.
    if (actor.State() != BattleActorState::Dying || battle.IsPaused())
        return;

    if (_destructionFX) {
        // The effect keeps its own template's rotation, whichever way the building faces. Its
        // parent is the battle's FX transform, so it does not go inactive with the actor below.
        Pool::Instance().Spawn(*_destructionFX, GetTransform().Position(), _destructionFX->GetTransform().Rotation(),
                               battle.FXTransform());
    }
    // The pool may have destroyed the debris since an earlier fall.
    if (_rigidbodyExplosionFX) {
        _rigidbodyExplosionFX->GetTransform().SetParent(&actor.GetTransform());
        _rigidbodyExplosionFX->PlayExplosion();
    }
    DestructionShake.Play();
    // Comes last, after everything that still reads the building's transform.
    actor.GetObject().SetActive(false);
}

}  // namespace battle
