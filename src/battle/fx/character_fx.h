#pragma once

#include "battle/fx/character_base_fx.h"
#include "engine/rendering/property_block.h"
#include "library/fx/color_blender.h"

#include <array>
#include <memory>

namespace engine {
class Animator;
class Material;
class Renderer;
}  // namespace engine

namespace battle {

class HitFX;
struct HitResult;
class ParticleSystemEmitter;
class PoolableParticleFX;

/// The look of a battle character: it colours, flashes and hides the body, shows casting, barrier and fatigue, and
/// after a death returns the actor to the pool.
///
/// It goes on a child of the actor, beside the animator and above the renderers. Colours reach the materials whose
/// shader has "Toon" in its name. An empty slot of BattleResources shows nothing.
class CharacterFX final : public CharacterBaseFX {
public:
    static constexpr float BlinkInterval = 0.1f;  // seconds
    /// Seconds from the start of the die animation to the return to the pool.
    static constexpr float DeathDuration = 2.2f;

    CharacterFX();
    ~CharacterFX() override;

    engine::Transform* ProjectilePositionTranform() const override { return _projectilePositionTransform.Get(); }
    engine::Transform* LeftHandOriginTransform() const { return _leftHandOriginTransform.Get(); }
    engine::Transform* RightHandOriginTransform() const { return _rightHandOriginTransform.Get(); }
    engine::Transform* BackOriginTransform() const { return _backOriginTransform.Get(); }
    /// Estimated when there is no head anchor.
    engine::Vector3 HeadPosition() const;
    engine::Vector3 GetPosition(FXPosition position) const override;
    /// Unlike the others, the head anchor's height is deliberately a world height.
    float GetHeight(FXPosition position) const override;

    void AddMaterialOverride(const std::shared_ptr<MaterialOverrideFX>& materialOverride) override;
    void RemoveMaterialOverride(const std::shared_ptr<MaterialOverrideFX>& materialOverride) override;
    /// The curve must outlast the flash, and keeps its own length at a duration of 0 or less.
    void Flash(const engine::Curve& curve, engine::Color color, float duration) override;
    void ClearFlash() override { _overlayColorBlender.Reset(); }
    void SetInvisible(bool value) override;
    void SetModifierVisibilityBlink(int count) override;
    void ResetFX() override;

    static void Describe(engine::TypeBuilder<CharacterFX>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitializeOnce();
    void CreateCastEmitter();
    bool IsSeenByPlayer() const;

    void InitializeMaterials();
    void InitializeMaterialValues();
    void UpdateMaterialColor();
    engine::Color UnseenTint() const;
    void UpdateProperties() const;
    void UpdateVisiblityFX();
    void SetAnimatesUnseen(bool animates) const;

    /// Only in the battle's debug mode.
    static void DisplayHitPopup(const BattleActor& target, const HitResult& hitResult, engine::Vector3 damagePosition,
                                const BattleActor* source);
    void BattleActorPostHit(BattleActor& sender, const HitResult& hitResult, engine::Vector3 damagePosition,
                            BattleActor* source);
    void BattleActorPostKilled();
    void BattleActorStateChanged(BattleActor& sender);
    void BattleActorStatsChanged(BattleActor& sender);
    void ShowDamage(bool isCritical, const BattleActor* source);
    void ShowBlock(engine::Vector3 damagePosition) const;
    engine::Routine Die();
    engine::Animator* BodyAnimator() const;

    void InitializeBarrierFX();
    void UpdateBarrierFXVisibility();
    void UpdateBarrierFXPosition() const;
    void UpdateFatigueFX();
    HitFX* RunningFatigueFX() const;
    void StopFatigueFX();

    engine::Ref<PoolableParticleFX> _deathFXEnemy;
    engine::Ref<PoolableParticleFX> _deathFXAlly;
    engine::Ref<engine::Transform> _projectilePositionTransform;
    engine::Ref<engine::Transform> _headTransform;
    engine::Ref<engine::Transform> _leftHandOriginTransform;
    engine::Ref<engine::Transform> _rightHandOriginTransform;
    engine::Ref<engine::Transform> _backOriginTransform;

    bool _isInitialized = false;
    engine::Vector3 _originalScale = engine::Vectors::One;
    engine::Ref<ParticleSystemEmitter> _castParticleSystemEmitter;

    std::vector<engine::Ref<engine::Renderer>> _renderers;
    std::vector<engine::Ref<engine::Renderer>> _toonRenderers;
    std::vector<std::unique_ptr<engine::Material>> _materialCopies;
    engine::PropertyBlock _toonProperties;
    library::ColorBlender _overlayColorBlender;
    std::vector<std::shared_ptr<MaterialOverrideFX>> _materialOverrides;  // by ascending priority
    engine::Color _baseRimColor;
    engine::Color _previousOverlayColor;
    engine::Color _previousRimColor;
    float _currentShadowDetectionColorLerp = 0.0f;  // 0 is the full tint of an unseen enemy, and 1 none
    float _nextBlinkUpdateTime = 0.0f;              // seconds left
    int _modifierInvisible = 0;

    bool _previousIsSeenByPlayer = false;
    int _previousBP = 0;  // during a hit, still the points from before it
    engine::Ref<engine::Transform> _barrierFXTransform;
    std::array<engine::Ref<engine::Animator>, 2> _barrierFXAnimators;  // the shell, and its mark on the ground

    engine::Ref<HitFX> _fatigueFX;
    int _fatigueFXSpawnCount = 0;
    float _fatigueFXUpdateTimeLeft = 0.0f;
};

}  // namespace battle
