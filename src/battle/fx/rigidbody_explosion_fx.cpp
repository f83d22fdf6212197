/*
 * Bursts a set of rigid bodies apart and puts them together again. OnCreate records the local pose
 * of each piece, PlayExplosion restarts the object and launches the timed routine, and that
 * routine ends by returning the set to the pool. OnDisable restores the recorded poses, which
 * PlayExplosion relies on when it interrupts a burst.
 */
#include "battle/fx/rigidbody_explosion_fx.h"

#include "battle/battle.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/physics/rigidbody.h"

namespace battle {

using namespace engine;

void RigidbodyExplosionFX::Describe(TypeBuilder<RigidbodyExplosionFX>& type)
{
    type.Base<PoolItem>();
    type.Field("_delay", &RigidbodyExplosionFX::_delay);
    type.Field("_explosionForce", &RigidbodyExplosionFX::_explosionForce);
    type.Field("_radius", &RigidbodyExplosionFX::_radius);
    type.Field("_upwardModifier", &RigidbodyExplosionFX::_upwardModifier);
    type.Field("_shrinkBeforeUnspawn", &RigidbodyExplosionFX::_shrinkBeforeUnspawn);
}

template <class Action>
void RigidbodyExplosionFX::ForEachPiece(Action action) const
{
    // A body and its pose share an index, so a destroyed body is skipped and never erased, which
    // would shift the pairs.
    for (std::size_t i = 0; i < _rigidbodies.size(); ++i) {
        if (_rigidbodies[i])
            action(*_rigidbodies[i], _startPoses[i]);
    }
}

void RigidbodyExplosionFX::OnCreate()
{
    _rigidbodies = GetComponentsInChildren<Rigidbody>();
    for (const Ref<Rigidbody>& body : _rigidbodies) {
        // The pieces start out touching, and need to be neither exact nor quick to part.
        body->SetMaxDepenetrationVelocity(1.0f);
        body->SetSolverIterations(1);
        body->SetSolverVelocityIterations(1);

        const Transform& piece = body->GetTransform();
        _startPoses.push_back({piece.LocalPosition(), piece.LocalRotation(), piece.LocalScale()});
    }
}

void RigidbodyExplosionFX::OnDisable()
{
    // The spin is deliberately left alone.
    ForEachPiece([](Rigidbody& body, const Pose& start) {
        body.SetVelocity(Vectors::Zero);
        body.GetTransform().SetLocalPose(start.Position, start.Rotation, start.Scale);
    });
}

void RigidbodyExplosionFX::PlayExplosion(std::optional<Vector3> origin)
{
    GetObject().SetActive(false);
    // The zero refers to the old parent, so it must be set before the object moves to the FX
    // holder.
    GetTransform().SetLocalPosition(Vectors::Zero);
    GetTransform().SetParent(Battle::Instance().FXTransform());
    GetObject().SetActive(true);
    StartRoutine(Explode(origin));
}

Routine RigidbodyExplosionFX::Explode(std::optional<Vector3> origin)
{
    if (_delay > 0.0f)
        co_await Wait(_delay);

    // Read after the delay, so without a given origin the push comes from where the set is by
    // then.
    const Vector3 center = origin.value_or(GetTransform().Position());
    ForEachPiece(
        [&](Rigidbody& body, const Pose&) { body.AddExplosion(_explosionForce, center, _radius, _upwardModifier); });
    co_await Wait(UnspawnDelay);

    if (_shrinkBeforeUnspawn)
        co_await Shrink();
    Unspawn();
}

Routine RigidbodyExplosionFX::Shrink()
{
    const float startTime = Time::Now();
    for (float elapsed = 0.0f; elapsed < ShrinkDuration; elapsed = Time::Now() - startTime) {
        // Measured against the recorded scale: after 0.25 of the 0.5 seconds each piece has half
        // of it.
        const float progress = elapsed / ShrinkDuration;
        ForEachPiece([progress](Rigidbody& body, const Pose& start) {
            body.GetTransform().SetLocalScale(Lerp(start.Scale, Vectors::Zero, progress));
        });
        co_await NextStep();
    }
}

}  // namespace battle
