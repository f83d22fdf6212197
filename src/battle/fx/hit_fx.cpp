/*
 * Plays a pooled effect of particles and sound on a battle actor. Creation collects the parts and
 * settles whether the effect can end by itself, and enabling starts either the routine that waits
 * for that end or an open-ended emission that runs until it is stopped. StartFX then ties the copy
 * to its target, placing, scaling and colouring it, and the late frame keeps it on the body if it
 * is set to follow. Disabling undoes the ties, so that the next life begins without a target.
 */
#include "battle/fx/hit_fx.h"

#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/battle_actor_stats.h"
#include "battle/fx/battle_actor_fx.h"
#include "battle/fx/material_override_fx.h"
#include "engine/audio/audio_source.h"
#include "engine/data/type_builder.h"
#include "engine/particles/particle_system.h"
#include "engine/rendering/renderer.h"
#include "library/navigation/navigator.h"
#include "library/pooling/pool.h"

namespace battle {

using namespace engine;

void HitFX::Describe(TypeBuilder<HitFX>& type)
{
    type.Field("_visibleInStealth", &HitFX::_visibleInStealth);
    type.Field("_followCharacter", &HitFX::_followCharacter);
    type.Field("_alignParticleRotation", &HitFX::_alignParticleRotation);
    type.Field("_position", &HitFX::_position);
    type.Field("_scaleCoefficient", &HitFX::_scaleCoefficient);
    type.Field("_instantFadeOut", &HitFX::_instantFadeOut);
    type.Field("_materialOverride", &HitFX::_materialOverride);
    type.Field("_discernTeam", &HitFX::_discernTeam);
    type.Field("_allyFX", &HitFX::_allyFX);
    type.Field("_enemyFX", &HitFX::_enemyFX);
}

void HitFX::OnCreate()
{
    _audioSource = GetComponent<AudioSource>();
    _particleSystems = GetComponentsInChildren<ParticleSystem>();
    _renderers = GetComponentsInChildren<Renderer>();

    const ParticleSystem* first = FirstParticleSystem();
    // One non-looping part, particles or sound, is enough to let the effect end by itself. With
    // neither, it runs until StopFX.
    _autoUnspawn = (first && !first->IsLooping()) || (_audioSource && !_audioSource->IsLooping());
}

void HitFX::OnEnable()
{
    // Lets a holder of a reference notice that the copy has since been spawned for somebody else,
    // as CharacterFX does for fatigue.
    ++_spawnCount;
    if (_autoUnspawn)
        StartRoutine(EndByItself(), Segment::Slow);
    else
        SetEmitting(true);
}

void HitFX::OnDisable()
{
    // Hidden again because the next target may belong to the other side and need the other
    // variant.
    if (_shownVariant)
        _shownVariant->SetActive(false);
    // Takes back what StartFX added, and must run before _targetFX is reset below.
    if (_targetFX && HasMaterialOverride())
        _targetFX->RemoveMaterialOverride(_materialOverride);

    _shownVariant.Reset();
    _source.Reset();
    _target.Reset();
    _targetFX.Reset();
}

HitFX& HitFX::SpawnOn(BattleActor& target, BattleActor* source)
{
    // Called on the original, which stays untouched: the copy is what gets started and returned.
    HitFX& copy = library::Pool::Instance().Spawn(*this, Battle::Instance().FXTransform());
    copy.StartFX(target, source);
    return copy;
}

void HitFX::StartFX(BattleActor& target, BattleActor* source)
{
    // Noted before UpdatePositionAndRotation can overwrite it with the target's rotation.
    _startRotation = GetTransform().Rotation();
    _source = source;
    _target = target;
    _targetFX = target.GetBattleActorFX();

    if (_discernTeam) {
        _shownVariant = target.IsHostileToPlayer() ? _enemyFX : _allyFX;
        if (_shownVariant)
            _shownVariant->SetActive(true);
    }
    // The modes that follow only at spawn are placed here once, and OnLateFrame leaves them where
    // they are. With None, the effect keeps the place its spawner gave it.
    if (_followCharacter != FollowCharacter::None)
        UpdatePositionAndRotation();
    GetTransform().SetLocalScale(Vectors::One * ScaleFor(target));
    // Only the turn around the vertical axis is passed on, and only to the first particle system.
    if (_alignParticleRotation && FirstParticleSystem())
        FirstParticleSystem()->SetStartRotation(ToEuler(target.GetNavigator().Rotation()).y);
    if (HasMaterialOverride())
        _targetFX->AddMaterialOverride(_materialOverride);
}

void HitFX::StopFX()
{
    // Silencing the sound also lets EndByItself finish once the particles are gone.
    if (_audioSource)
        _audioSource->Stop();

    if (_instantFadeOut)
        Unspawn();
    else if (!_autoUnspawn && !IsDestroyed())
        StartRoutine(FadeOut(), Segment::Slow);
}

void HitFX::OnLateFrame()
{
    const bool follows =
        _followCharacter == FollowCharacter::Position || _followCharacter == FollowCharacter::PositionAndRotation;
    // The target or its effects may disappear while this copy still plays. It then stays at its
    // last position.
    if (!follows || !_target || !_targetFX)
        return;

    // Holds the starting rotation against a parent that turns.
    if (_followCharacter == FollowCharacter::Position)
        GetTransform().SetRotation(_startRotation);
    UpdatePositionAndRotation();
    if (!_visibleInStealth)
        SetVisible(_target->Detection().IsSeenByPlayer());
}

BattleActor* HitFX::Source() const
{
    return _source.Get();
}

BattleActor* HitFX::Target() const
{
    return _target.Get();
}

bool HitFX::HasMaterialOverride() const
{
    return _materialOverride && !_materialOverride->IsEmpty();
}

float HitFX::ScaleFor(const BattleActor& target) const
{
    // The larger the body, the more of the coefficient applies. With a coefficient of 2, Small
    // gives 1, Medium 1.33, Large 1.66 and any other size 2. A coefficient of 1 leaves every size
    // at 1.
    switch (target.Stats().AgentRadiusType()) {
    case GameCharacterSize::Small: return 1.0f;
    case GameCharacterSize::Medium: return 1.0f + 0.33f * (_scaleCoefficient - 1.0f);
    case GameCharacterSize::Large: return 1.0f + 0.66f * (_scaleCoefficient - 1.0f);
    default: return _scaleCoefficient;
    }
}

// Uses the target and its effects unchecked, so callers must have set them, as StartFX does, or
// tested them, as OnLateFrame does.
void HitFX::UpdatePositionAndRotation()
{
    GetTransform().SetPosition(_targetFX->GetPosition(_position));
    if (_followCharacter == FollowCharacter::SpawnPositionAndRotation ||
        _followCharacter == FollowCharacter::PositionAndRotation)
        GetTransform().SetRotation(_target->GetNavigator().Rotation());
}

// Hides the particles already in the air through their renderers and stops new ones. Looping is
// left alone, so the effect can reappear with its target.
void HitFX::SetVisible(bool visible)
{
    for (const Ref<Renderer>& renderer : _renderers) {
        if (renderer)
            renderer->SetEnabled(visible);
    }
    for (const Ref<ParticleSystem>& system : _particleSystems) {
        if (system)
            system->SetEmissionEnabled(visible);
    }
}

void HitFX::SetEmitting(bool emitting)
{
    for (const Ref<ParticleSystem>& system : _particleSystems) {
        if (system) {
            system->SetEmissionEnabled(emitting);
            // Looping goes off together with emission, so that a looping system can run out, which
            // FadeOut waits for.
            system->SetLooping(emitting);
        }
    }
}

ParticleSystem* HitFX::FirstParticleSystem() const
{
    return _particleSystems.empty() ? nullptr : _particleSystems.front().Get();
}

Routine HitFX::EndByItself()
{
    // Both references are tested again after each wait, because the parts may be destroyed in
    // between.
    while (FirstParticleSystem() && FirstParticleSystem()->IsAlive(ParticleScope::Self))
        co_await NextStep();

    // A looping sound would never finish, so it is cut once the particles are done.
    if (_audioSource && _audioSource->IsLooping()) {
        _audioSource->Stop();
    } else if (_audioSource) {
        // The first wait gives the sound time to begin.
        do {
            co_await NextStep();
        } while (_audioSource && _audioSource->IsPlaying());
    }

    // An original placed directly is only switched off, while a spawned copy goes back to the
    // pool.
    if (IsOriginal())
        GetObject().SetActive(false);
    else
        Unspawn();
}

Routine HitFX::FadeOut()
{
    // Detached, it outlives the deactivation of what it hung under.
    GetTransform().SetParent(nullptr);
    SetEmitting(false);
    // Waits for the child systems as well, unlike EndByItself, so trailing particles are not cut
    // off.
    while (FirstParticleSystem() && FirstParticleSystem()->IsAlive(ParticleScope::WithChildren))
        co_await NextStep();

    if (_audioSource && _audioSource->IsLooping())
        _audioSource->Stop();
    while (_audioSource && _audioSource->IsPlaying())
        co_await NextStep();
    Unspawn();
}

}  // namespace battle
