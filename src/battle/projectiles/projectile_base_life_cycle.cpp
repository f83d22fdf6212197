// One flight, from the activation to the return to the pool.

#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/fx/hit_fx.h"
#include "battle/fx/projectile_base_fx.h"
#include "battle/hits/character_area_hit.h"
#include "battle/projectiles/projectile_base.h"
#include "library/pooling/pool.h"

namespace battle {

using namespace engine;
using namespace library;

namespace {

/// Starts the fade-out, and returns the wait for its end.
Wait Hide(ProjectileBaseFX& fx)
{
    // The effect is disabled before its fade is requested; the returned wait lets the caller hold
    // the copy back until the visual has gone.
    fx.SetEnabled(false);
    return Wait(fx.FadeCoroutine());
}

}  // namespace

void ProjectileBase::OnEnable()
{
    _latestObstacleHitNormal.reset();
    // A copy that the pool is only making has no source.
    if (Source())
        StartRoutine(FadeIn());
}

// A pooled copy flies again, so everything tied to one flight is dropped here. `_startFading` is
// left as it is: FadeOut refuses without a recorded movement, and Move clears the flag when the
// next one begins.
void ProjectileBase::OnDisable()
{
    Routines::StopAll(*this);
    _moveCoroutine.reset();
    _preFadeOutCoroutine = {};
    _isFadingOut = false;
    Unsubscribe();
}

Routine ProjectileBase::FadeIn()
{
    // The wait also ends when the source disappears, in which case the flight goes on without it.
    while (Source() && Source()->State() == BattleActorState::Spawning)
        co_await NextStep();

    if (PreProjectileDuration > 0.0f) {
        if (_projectileFX)
            _projectileFX->GetObject().SetActive(false);
        if (_preProjectileFX)
            co_await Show(_preProjectileFX);
        co_await Wait(PreProjectileDuration);
        // Started without waiting, so the projectile appears while the earlier effect is still
        // fading. The handle is kept because FadeOutProjectile must wait for it.
        _preFadeOutCoroutine = StartRoutine(FadeOutPreProjectile());
    }

    if (_projectileFX)
        co_await Show(_projectileFX);
    StartMovement(Move());
    if (WarmUpDuration > 0.0f)
        co_await Wait(WarmUpDuration);

    // The flight can end during the warm-up. With a warm-up of 0.5 s and an end at 0.3 s, the
    // volumes must stay off, or they would come on in the middle of the fade.
    if (_isFadingOut)
        co_return;
    for (const Ref<CharacterAreaHit>& volume : CharacterAreaHits())
        volume->SetEnabled(true);
}

Routine ProjectileBase::Show(Ref<ProjectileBaseFX> fx)
{
    fx->SetProjectile(*this);
    co_await NextStep();
    fx->SetEnabled(true);
    fx->GetObject().SetActive(true);
}

void ProjectileBase::StartMovement(Routine movement)
{
    const RoutineHandle handle = StartRoutine(std::move(movement));
    // The first step may have sent the copy back to the pool, where it must not count as flying.
    if (IsActiveAndEnabled())
        _moveCoroutine = handle;
}

Routine ProjectileBase::Move()
{
    // Deliberately drops an end that was asked for before the movement.
    _startFading = false;

    // The motion is stepped by hand rather than awaited whole, so that `_startFading` is looked at
    // between any two of its waits.
    Routine motion = MoveCoroutine();
    while (!_startFading && motion.Step())
        co_await motion.CurrentWait();

    // The rest of the motion goes on by itself, until the fade-out stops it.
    if (_startFading)
        StartMovement(std::move(motion));
    // FadeOut may already have started the fade while a movement that is kept during it ran on to
    // this point. A second fade would raise End twice.
    if (!_isFadingOut)
        StartRoutine(FadeOutProjectile(false));
}

void ProjectileBase::FadeOut(bool premature)
{
    if (_startFading || _isFadingOut || !_moveCoroutine || !GetObject().IsActiveInHierarchy())
        return;
    _startFading = true;
    StartRoutine(FadeOutProjectile(premature));
}

Routine ProjectileBase::FadeOutPreProjectile()
{
    PreFXEnd.Raise(*this);
    const Wait fade = _preProjectileFX ? Hide(*_preProjectileFX) : NextStep();
    co_await fade;
}

Routine ProjectileBase::FadeOutProjectile(bool premature)
{
    // Set before End is raised, so that a handler calling FadeOut gets no second fade. End in turn
    // comes before the volumes lose their source below: ProjectileSpawner reads the source in its
    // handler and fires nothing without one.
    _isFadingOut = true;
    End.Raise(*this, premature);

    if (_moveCoroutine && !_keepMovingDuringFadeOut) {
        const RoutineHandle moving = *_moveCoroutine;
        _moveCoroutine.reset();
        moving.Stop();
    }
    if (!premature) {
        for (const Ref<CharacterAreaHit>& volume : CharacterAreaHits()) {
            volume->SetEnabled(false);
            volume->SetSource(nullptr);
        }
    }
    SpawnEndFX(premature);

    if (_projectileFX)
        co_await Hide(*_projectileFX);
    // Going back to the pool disables the copy, and OnDisable stops all its routines, which would
    // cut off a pre-projectile effect that is still fading.
    co_await Wait(_preFadeOutCoroutine);

    if (IsOriginal())
        GetObject().SetActive(false);
    else
        Unspawn();
}

void ProjectileBase::SpawnEndFX(bool premature) const
{
    const Ref<HitFX>& original = premature ? _prematureFXPrefab : _fadeOutFXPrefab;
    if (!original)
        return;
    const Transform& transform = GetTransform();
    Pool::Instance().Spawn(*original, transform.LocalPosition(), transform.LocalRotation(),
                           Battle::Instance().FXTransform());
}

// Volumes that FadeOutProjectile turns off cannot start another fade through here, since FadeOut
// returns while one is running.
void ProjectileBase::CharacterAreaHitDisabled()
{
    FadeOut(true);
}

// Death counts as a normal end, so the volumes stop hitting at once. An interrupted action, below,
// ends the flight prematurely and leaves them on.
void ProjectileBase::SourceStateChanged(BattleActor& sender)
{
    if (!sender.IsAlive())
        FadeOut(false);
}

void ProjectileBase::SourceActionStepChanged(BattleActor& /*sender*/, BattleAction& /*ability*/,
                                             ActionStep previousStep)
{
    if (previousStep == ActionStep::Executing)
        FadeOut(true);
}

// Only the flag is set, so Move notices it after the motion's current wait. Before the movement
// there is nothing to end, and Move would clear the flag anyway.
void ProjectileBase::ControllingParentEnd()
{
    if (_moveCoroutine)
        StartFading();
}

}  // namespace battle
