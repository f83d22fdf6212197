#pragma once

#include "battle/fx/camera_shake_fx.h"
#include "battle/fx/fx_position.h"
#include "battle/fx/projectile_base_fx.h"

#include <optional>

namespace engine {
class AudioSource;
class Light;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace library {
class ColorOverTime;
}

namespace battle {

/// Fades whatever a projectile's look is made of in and out, and can throw it in an arc over the pre-projectile phase.
///
/// It takes care of all particle systems and sprites on and below its object, of the first light, trail and mesh, and
/// of the sound on its own object. A look with a light, a sprite or a looping system is faded; any other just plays
/// out.
class ProjectileFX final : public ProjectileBaseFX {
public:
    engine::RoutineHandle FadeCoroutine() const override { return _fadeCoroutine; }
    void SetProjectile(ProjectileBase& projectile) override;
    /// Gathers the particle systems again, and nothing else.
    void RefreshSetup();

    static void Describe(engine::TypeBuilder<ProjectileFX>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    struct FadedSprite {
        engine::Ref<engine::SpriteRenderer> Renderer;
        float Alpha = 1.0f;  ///< When fully shown.
    };

    void SetUpParticleSystems();
    void LiftChildren() const;

    void StartFade(bool fadeIn);
    engine::Routine FadeCoroutineInternal(bool fadeIn);
    engine::Routine Ramp(bool fadeIn);
    engine::Routine FadeOutTrail();
    void SwitchParticleSystems(bool on) const;
    void SwitchColorOverTimes(bool on) const;
    void SetStrength(float strength) const;
    void SetTrailStrength(float strength) const;

    bool IsThrown() const { return _throwHeight >= 0.0f && _projectile; }
    engine::Vector3 ThrowStart() const;
    void PlaceShadow(float arcHeight) const;

    // In seconds; 0 or less is at once.
    float _fadeInDuration = 0.0f;
    float _fadeOutDuration = 0.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystemsToClearOnFade;
    float _shotHeight = -1.0f;   // only its sign counts: from 0 up, the children are put at world height 1
    float _throwHeight = -1.0f;  // of the arc above the straight line; below 0 there is no throw
    FXPosition _throwStartPosition = FXPosition::Center;
    float _throwEndHeight = 0.0f;
    bool _rotateProjectile = false;
    engine::Ref<engine::SpriteRenderer> _shadowRenderer;
    CameraShakeFX _cameraShakeFX;

    // Gathered at creation.
    engine::Ref<engine::AudioSource> _audioSource;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
    std::vector<engine::Ref<engine::ParticleSystem>> _loopingParticleSystems;  // they loop only while shown
    std::vector<FadedSprite> _spriteRenderers;
    std::vector<engine::Ref<library::ColorOverTime>> _colorOverTimes;
    engine::Ref<engine::Light> _light;
    float _lightIntensity = 0.0f;
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    float _trailStartAlpha = 1.0f;
    float _trailEndAlpha = 1.0f;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Vector3 _shadowLocalPosition = engine::Vectors::Zero;
    bool _isLooping = false;

    // One showing.
    engine::Ref<ProjectileBase> _projectile;
    std::optional<float> _startTime;
    engine::Vector3 _startPosition = engine::Vectors::Zero;
    engine::RoutineHandle _fadeCoroutine;
};

}  // namespace battle
