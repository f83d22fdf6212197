#pragma once

#include "battle/fx/fx_position.h"
#include "library/pooling/pool_item.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace battle {

class BattleActor;
class BattleActorFX;
struct MaterialOverrideFX;

/// Pooled particles and sound that play on an actor: the flash of a hit, the glow of an effect.
///
/// Spawn a copy and start it on its target; one that is never started plays where it was put. A copy whose first
/// particle system or whose sound does not loop returns to the pool by itself, and any other waits for StopFX.
class HitFX final : public library::PoolItem {
public:
    /// How a started copy places itself on its target: not at all, once, or in every frame.
    enum class FollowCharacter {
        None = 0,
        SpawnPosition = 1,
        SpawnPositionAndRotation = 2,
        Position = 3,
        PositionAndRotation = 4,
    };

    /// Spawns a copy of this original under the battle's FX holder, and starts it.
    HitFX& SpawnOn(BattleActor& target, BattleActor* source);

    /// Once for each spawn.
    void StartFX(BattleActor& target, BattleActor* source);
    /// Stops the sound and lets the particles die out. A copy that ends by itself is only silenced.
    void StopFX();

    BattleActor* Source() const;
    BattleActor* Target() const;
    /// Lets a holder tell the use that it started from a later one.
    int SpawnCount() const { return _spawnCount; }

    static void Describe(engine::TypeBuilder<HitFX>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnParticlesStopped() override { Unspawn(); }

private:
    bool HasMaterialOverride() const;
    float ScaleFor(const BattleActor& target) const;
    void UpdatePositionAndRotation();
    void SetVisible(bool visible);
    void SetEmitting(bool emitting);
    engine::ParticleSystem* FirstParticleSystem() const;
    engine::Routine EndByItself();
    engine::Routine FadeOut();

    bool _visibleInStealth = true;
    FollowCharacter _followCharacter = FollowCharacter::None;
    bool _alignParticleRotation = false;
    FXPosition _position = FXPosition::Center;
    float _scaleCoefficient = 1.0f;  // the scale on the largest targets; the smallest get 1
    bool _instantFadeOut = false;
    std::shared_ptr<MaterialOverrideFX> _materialOverride;
    bool _discernTeam = false;
    engine::Ref<engine::SceneObject> _allyFX;
    engine::Ref<engine::SceneObject> _enemyFX;

    // Gathered at creation, and so without the inactive team variants.
    engine::Ref<engine::AudioSource> _audioSource;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    bool _autoUnspawn = false;

    engine::Quaternion _startRotation = engine::NoRotation;
    engine::Ref<BattleActor> _source;
    engine::Ref<BattleActor> _target;
    engine::Ref<BattleActorFX> _targetFX;
    engine::Ref<engine::SceneObject> _shownVariant;
    int _spawnCount = 0;
};

ENUM_NAMES(HitFX::FollowCharacter, None, SpawnPosition, SpawnPositionAndRotation, Position, PositionAndRotation)

}  // namespace battle
