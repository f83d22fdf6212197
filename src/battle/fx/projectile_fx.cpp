/*
 * Runs a projectile's look from its enabling to the end of its fade-out. OnCreate records the full
 * strengths of light, sprites and trail, and the fades scale these records instead of the current
 * values. OnEnable and OnDisable each replace the running fade with a new one. During a throw,
 * OnLateFrame moves the object along an arc, with its progress measured from _startTime.
 * SetProjectile must come before the enabling, or OnEnable finds no projectile and leaves the
 * object where it is.
 */
#include "battle/fx/projectile_fx.h"

#include "battle/battle_actor.h"
#include "battle/fx/battle_actor_fx.h"
#include "battle/projectiles/projectile_base.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/particles/particle_system.h"
#include "engine/rendering/light.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/rendering/trail_renderer.h"
#include "library/extenders/color_extender.h"
#include "library/fx/color_over_time.h"
#include "library/navigation/navigator.h"
#include "library/pooling/pool.h"
#include "library/utils/vector3_utils.h"

#include <algorithm>
#include <cmath>

namespace battle {

using namespace engine;
using namespace library;

namespace {

constexpr float ShotHeight = 1.0f;
/// The height of the arc at which the shadow has faded away.
constexpr float ShadowReach = 5.0f;

bool Lists(const std::vector<Ref<ParticleSystem>>& systems, const Ref<ParticleSystem>& system)
{
    return std::ranges::find(systems, system) != systems.end();
}

void SetWorldHeight(Transform& transform, float height)
{
    const Vector3 position = transform.Position();
    transform.SetPosition({position.x, height, position.z});
}

}  // namespace

void ProjectileFX::Describe(TypeBuilder<ProjectileFX>& type)
{
    type.Field("_fadeInDuration", &ProjectileFX::_fadeInDuration);
    type.Field("_fadeOutDuration", &ProjectileFX::_fadeOutDuration);
    type.Field("_particleSystemsToClearOnFade", &ProjectileFX::_particleSystemsToClearOnFade);
    type.Field("_shotHeight", &ProjectileFX::_shotHeight);
    type.Field("_throwHeight", &ProjectileFX::_throwHeight);
    type.Field("_throwStartPosition", &ProjectileFX::_throwStartPosition);
    type.Field("_throwEndHeight", &ProjectileFX::_throwEndHeight);
    type.Field("_rotateProjectile", &ProjectileFX::_rotateProjectile);
    type.Field("_shadowRenderer", &ProjectileFX::_shadowRenderer);
    type.Field("_cameraShakeFX", &ProjectileFX::_cameraShakeFX);
}

void ProjectileFX::OnCreate()
{
    _audioSource = GetComponent<AudioSource>();
    _colorOverTimes = GetComponentsInChildren<ColorOverTime>(Search::IncludeInactive);
    _light = GetComponentInChildren<Light>(Search::IncludeInactive);
    _trailRenderer = GetComponentInChildren<TrailRenderer>(Search::IncludeInactive);
    _meshRenderer = GetComponentInChildren<MeshRenderer>(Search::IncludeInactive);

    if (_light) {
        _lightIntensity = _light->Intensity();
        // Set before SetUpParticleSystems reads it, so that a look with a light keeps its emission
        // off until the first fade-in.
        _isLooping = true;
    }
    if (_trailRenderer) {
        _trailStartAlpha = _trailRenderer->StartColor().a;
        _trailEndAlpha = _trailRenderer->EndColor().a;
    }
    // Deliberately before the sprites: a look that is faded only for their sake keeps its emission on.
    SetUpParticleSystems();
    for (const Ref<SpriteRenderer>& sprite : GetComponentsInChildren<SpriteRenderer>(Search::IncludeInactive)) {
        _spriteRenderers.push_back({sprite, sprite->GetColor().a});
        // Hidden until the first ramp. The alpha has to be stored before this, or every later
        // strength would scale 0.
        sprite->SetColor(A(sprite->GetColor(), 0.0f));
        _isLooping = true;
    }

    if (_shotHeight >= 0.0f)
        LiftChildren();
    if (_shadowRenderer)
        _shadowLocalPosition = _shadowRenderer->GetTransform().LocalPosition();
}

void ProjectileFX::SetUpParticleSystems()
{
    RefreshSetup();
    // Has to run before looping is switched off below, as nothing would tell these systems apart
    // afterwards.
    std::ranges::copy_if(_particleSystems, std::back_inserter(_loopingParticleSystems),
                         [](const Ref<ParticleSystem>& system) { return system->IsLooping(); });
    _isLooping = _isLooping || !_loopingParticleSystems.empty();

    // Of those that a fade clears, deliberately only the ones after the last looping system are left to themselves.
    auto rest = _particleSystems.begin();
    if (!_loopingParticleSystems.empty())
        rest = std::ranges::find(_particleSystems, _loopingParticleSystems.back()) + 1;
    const auto isCleared = [this](const auto& system) { return Lists(_particleSystemsToClearOnFade, system); };
    // Take systems S1, S2 and S3, of which S2 loops and the other two are to be cleared: S3 is
    // taken out and S1 stays. With no looping system, every listed one goes. SwitchParticleSystems
    // no longer plays those taken out, but still clears them when it switches off.
    _particleSystems.erase(std::remove_if(rest, _particleSystems.end(), isCleared), _particleSystems.end());

    for (const Ref<ParticleSystem>& system : _particleSystems) {
        system->SetLooping(false);
        system->SetEmissionEnabled(!_isLooping);
    }
}

void ProjectileFX::RefreshSetup()
{
    _particleSystems = GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
}

void ProjectileFX::LiftChildren() const
{
    for (Transform* child : GetTransform().Children()) {
        // The shadow is passed over and keeps its own offset, which OnCreate then records for
        // PlaceShadow.
        if (!_shadowRenderer || child != &_shadowRenderer->GetTransform())
            SetWorldHeight(*child, ShotHeight);
    }
}

void ProjectileFX::SetProjectile(ProjectileBase& projectile)
{
    _projectile = projectile;
    // OnEnable keeps this time if it is set, so the wait between this call and the showing already
    // counts towards the throw.
    _startTime = Time::Now();
}

void ProjectileFX::OnEnable()
{
    if (IsThrown()) {
        _startPosition = ThrowStart();
        GetTransform().SetPosition(_startPosition);
    }
    StartFade(true);
    if (!Pool::Instance().IsPreloading())
        _cameraShakeFX.Play();
    if (!_startTime)
        _startTime = Time::Now();
    if (_trailRenderer) {
        // Comes after the move to the throw's start, so that the jump from the old place leaves no
        // streak.
        _trailRenderer->Clear();
        SetTrailStrength(1.0f);  // a deactivation may have cut its last fade short
    }
}

void ProjectileFX::OnDisable()
{
    // Only switching off the component on an active object starts a fade-out. When the object or a
    // parent has gone inactive, there is nothing left to show.
    if (!GetObject().IsActiveInHierarchy())
        return;
    StartFade(false);
    _startTime.reset();
}

void ProjectileFX::StartFade(bool fadeIn)
{
    // Stopped first, so that two ramps don't write strengths against each other. The new ramp
    // starts from its own end of the range, not from the strength that the old one had reached.
    // The mesh isn't scaled at all, but switched at once.
    _fadeCoroutine.Stop();
    if (_meshRenderer)
        _meshRenderer->SetEnabled(fadeIn);
    _fadeCoroutine = StartRoutine(FadeCoroutineInternal(fadeIn));
}

Routine ProjectileFX::FadeCoroutineInternal(bool fadeIn)
{
    // Runs beside the ramp and is awaited only after it, so the two overlap instead of adding up
    // their times.
    const RoutineHandle trailFade = !fadeIn && _trailRenderer ? StartRoutine(FadeOutTrail()) : RoutineHandle();
    if (_isLooping)
        co_await Ramp(fadeIn);

    // The first gathered system decides when the particles count as gone. An empty list or a
    // destroyed first system skips the wait.
    while (!fadeIn && !_particleSystems.empty() && _particleSystems.front() && _particleSystems.front()->IsAlive())
        co_await NextStep();
    co_await Wait(trailFade);

    // Deliberately also at the end of a fade-in.
    if (_audioSource && _audioSource->IsLooping())
        _audioSource->Stop();
    // A sound that doesn't loop plays to its end and holds back the end of the fade until then.
    while (_audioSource && _audioSource->IsPlaying())
        co_await NextStep();
}

Routine ProjectileFX::Ramp(bool fadeIn)
{
    SwitchParticleSystems(fadeIn);
    if (fadeIn) {
        SetStrength(0.0f);
        co_await NextStep();
    } else {
        // Off before the fade-out writes its first strength; a fade-in turns them on only after
        // its last.
        SwitchColorOverTimes(false);
    }

    // A fade-out counts down from 1 rather than up to 1: the two round differently, and so can end a frame apart.
    const float duration = fadeIn ? _fadeInDuration : _fadeOutDuration;
    // With a duration of 1 and frames of 0.25, a fade-in writes 0, 0.25, 0.5 and 0.75, each shown
    // for a frame, and the line after the loop writes the final 1. A duration of 0 skips the loop
    // and goes straight to the end value.
    for (float strength = fadeIn ? 0.0f : 1.0f; duration > 0.0f;) {
        SetStrength(strength);
        const float step = Time::Delta() / duration;
        const bool ended = fadeIn ? (strength += step) >= 1.0f : (strength -= step) <= 0.0f;
        co_await NextStep();
        if (ended)
            break;
    }

    SetStrength(fadeIn ? 1.0f : 0.0f);
    if (fadeIn)
        SwitchColorOverTimes(true);
}

Routine ProjectileFX::FadeOutTrail()
{
    const float duration = _trailRenderer->Lifetime() * 0.5f;
    for (float time = 0.0f; time < duration;) {
        SetTrailStrength(1.0f - time / duration);
        time += Routines::Delta();
        co_await NextStep();
    }
    // Cleared before the full alpha comes back, or what is left of the faded trail would flash up
    // again.
    _trailRenderer->Clear();
    SetTrailStrength(1.0f);
}

void ProjectileFX::SwitchParticleSystems(bool on) const
{
    for (const Ref<ParticleSystem>& system : _particleSystems) {
        if (!system)
            continue;
        // Only the systems that looped at creation get their looping back; the others play once
        // for each showing.
        if (Lists(_loopingParticleSystems, system))
            system->SetLooping(on);
        system->SetEmissionEnabled(on);
        // Also before a play: the pass that began with the activation has gone by its first burst in silence.
        system->Stop(ParticleScope::Self);
        if (on)
            system->Play(ParticleScope::Self);
    }
    if (on)
        return;
    // The plain stop above lets living particles die out, while these lose theirs at once. They
    // need a loop of their own, because setup may have taken them out of _particleSystems.
    for (const Ref<ParticleSystem>& system : _particleSystemsToClearOnFade) {
        if (system)
            system->StopAndClear(ParticleScope::Self);
    }
}

void ProjectileFX::SwitchColorOverTimes(bool on) const
{
    for (const Ref<ColorOverTime>& coloring : _colorOverTimes) {
        if (coloring)
            coloring->SetEnabled(on);
    }
}

void ProjectileFX::SetStrength(float strength) const
{
    // A sprite recorded at alpha 0.8 gets 0.4 at strength 0.5, however often this is called.
    for (const auto& [sprite, alpha] : _spriteRenderers) {
        if (sprite)
            sprite->SetColor(A(sprite->GetColor(), alpha * strength));
    }
    if (_light)
        _light->SetIntensity(_lightIntensity * strength);
}

void ProjectileFX::SetTrailStrength(float strength) const
{
    // There is no null test here, so callers must first make sure that there is a trail.
    _trailRenderer->SetStartColor(A(_trailRenderer->StartColor(), _trailStartAlpha * strength));
    _trailRenderer->SetEndColor(A(_trailRenderer->EndColor(), _trailEndAlpha * strength));
}

Vector3 ProjectileFX::ThrowStart() const
{
    const BattleActor* source = _projectile->Source();
    const BattleActorFX* sourceFX = source ? source->GetBattleActorFX() : nullptr;
    // A projectile that came from another one, or whose source is gone or has no look, starts from
    // the recorded parent position.
    if (_projectile->ParentProjectile() || !sourceFX)
        return _projectile->ParentPosition();
    if (_throwStartPosition == FXPosition::Head)
        return sourceFX->GetPosition(FXPosition::Head);

    // Other positions than the head are offset from the body's centre along its direction, in
    // proportion to its radius, and then raised by the height of the chosen position.
    const Navigator& body = source->GetNavigator();
    return body.PositionCenter() + body.GetDirection() * source->Stats().Radius +
           Vectors::Up * sourceFX->GetHeight(_throwStartPosition);
}

void ProjectileFX::OnLateFrame()
{
    if (!IsThrown())
        return;

    // Past its end the progress deliberately goes on, and takes the arc below the aim.
    const float duration = _projectile->PreProjectileDuration;
    // OnEnable makes sure that _startTime is set. A duration of 0 or less counts as arrived and
    // puts the object on its aim.
    const float progress = duration > 0.0f ? (Time::Now() - *_startTime) / duration : 1.0f;
    // A parabola that is 0 at both ends and peaks halfway: a throw height of 2 gives 1.5 at
    // progress 0.25, 2 at 0.5, 0 at 1 and -2.5 at 1.25.
    const float arcHeight = _throwHeight * -4.0f * progress * (progress - 1.0f);
    const Vector3 aim = _projectile->TargetFXPosition() + Vectors::Up * _throwEndHeight;

    Transform& transform = GetTransform();
    transform.SetPosition(Lerp(_startPosition, aim, progress));
    // Has to follow SetPosition, which would otherwise overwrite the arc.
    transform.SetLocalPosition(transform.LocalPosition() + Vectors::Up * arcHeight);
    if (_rotateProjectile) {
        // The fall per unit of progress: the drop from start to aim plus the negated slope of the
        // arc. For a level throw of height 1 over a distance of 4 it is -4 at the start, 0 halfway
        // and 4 at the end, which gives pitches of -45, 0 and 45 degrees.
        const float descent = _startPosition.y + 4.0f * _throwHeight * (2.0f * progress - 1.0f) - aim.y;
        const float pitch = std::atan2(descent, Vector3Utils::DistanceXZ(_startPosition, aim));
        transform.SetLocalEulerAngles({pitch * RadiansToDegrees, 0.0f, 0.0f});
    }
    if (_shadowRenderer)
        PlaceShadow(arcHeight);
}

void ProjectileFX::PlaceShadow(float arcHeight) const
{
    // Dropped from where the last frame left it, it would wander off as this object tilts.
    Transform& shadow = _shadowRenderer->GetTransform();
    shadow.SetLocalPosition(_shadowLocalPosition);
    SetWorldHeight(shadow, 0.0f);
    // An arc height of 1.25 leaves an alpha of 0.75, and 5 or more leaves none. Below the aim the
    // height is negative, and the clamp holds the alpha at 1.
    _shadowRenderer->SetColor(A(_shadowRenderer->GetColor(), Clamp01(1.0f - arcHeight / ShadowReach)));
}

}  // namespace battle
