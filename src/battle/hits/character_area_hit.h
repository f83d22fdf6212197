#pragma once

#include "battle/effects/effect_tags.h"
#include "battle/hits/group_hit.h"
#include "battle/hits/hit_info.h"
#include "engine/math/curve.h"
#include "engine/scene/component.h"

#include <optional>

namespace battle {

class BattleActorFX;
class HitFX;

/// A damage volume: a trigger collider that hits the actors that it touches and gives them its effects.
///
/// It is pooled with its carrier, and each enabled stretch is one use: the flight of a projectile, or one activation of
/// a hit area. It switches itself off when its hit count or its penetration is used up.
class CharacterAreaHit final : public engine::Component {
public:
    /// Where a hit is taken to come from, and how its FX is turned. The last two need an initial position.
    enum class HitOrientationMode : std::uint8_t {
        ColliderPosition = 1,
        ColliderPositionNoRotation = 2,
        ColliderPositionForward = 3,
        SourcePosition = 4,
        SourcePositionNoRotation = 5,
    };

    /// The source's side, as the player sees it. With None, every team is affected.
    enum class SourceTeam : std::uint8_t { None = 0, Ally = 1, Enemy = 2 };

    engine::Event<CharacterAreaHit&> Enabled;
    /// Not raised once the game is gone.
    engine::Event<CharacterAreaHit&> Disabled;
    /// After the entry hit of a volume that has a source and does not tick.
    engine::Event<CharacterAreaHit&, BattleActor&> PostCharacterEnter;
    /// When the volume stops affecting a tracked actor, unless that is because the actor has begun to die.
    engine::Event<CharacterAreaHit&, BattleActor&> PostCharacterExit;
    /// After each hit, before the volume may switch itself off.
    engine::Event<CharacterAreaHit&, BattleActor&> PostCharacterHit;

    /// None before the volume's creation.
    engine::Collider* GetCollider() const;

    const HitInfo& GetHitInfo() const { return _hitInfo; }
    /// Swaps the previous record's additional effects in Effects for the new one's.
    void SetHitInfo(const HitInfo& hitInfo);
    std::vector<EffectInfo>& Effects() { return _effects; }
    const std::vector<EffectInfo>& Effects() const { return _effects; }

    int HitValueBase() const { return _hitValueBase; }
    void SetHitValueBase(int value) { _hitValueBase = value; }
    float HitValueAttackPowerRatio() const { return _hitValueAttackPowerRatio; }
    void SetHitValueAttackPowerRatio(float ratio) { _hitValueAttackPowerRatio = ratio; }
    int MaxHitCount() const { return _maxHitCount; }
    void SetMaxHitCount(int count) { _maxHitCount = count; }
    int MaxHitPerCharacter() const { return _maxHitPerCharacter; }
    void SetMaxHitPerCharacter(int count) { _maxHitPerCharacter = count; }
    int Penetration() const { return _penetration; }
    /// The budget in use is refilled only when the volume is enabled.
    void SetPenetration(int penetration) { _penetration = penetration; }

    BattleActor* Source() const;
    /// Also takes the source's position and side. None keeps the side, which only disabling forgets.
    void SetSource(BattleActor* source);
    std::optional<engine::Vector3> InitialPosition() const { return _initialPosition; }
    void SetInitialPosition(std::optional<engine::Vector3> position) { _initialPosition = position; }

    // Disabling forgets the next three.

    /// The shared counter if there is one, or else the volume's own.
    GroupHit& GetGroupHit() { return _sharedGroupHit ? *_sharedGroupHit : _localGroupHit; }
    const GroupHit& GetGroupHit() const { return _sharedGroupHit ? *_sharedGroupHit : _localGroupHit; }
    void SetGroupHit(std::shared_ptr<GroupHit> shared) { _sharedGroupHit = std::move(shared); }
    BattleActor* IgnoredCharacter() const;
    void SetIgnoredCharacter(BattleActor* character);
    BattleActor* UniqueTargetCharacter() const;
    void SetUniqueTargetCharacter(BattleActor* character);

    /// Whether the volume follows the actors inside it: it ticks, or had a lasting effect when it was enabled.
    bool RequireTracking() const { return _requireTracking; }

    bool CanAffect(const BattleActor& character) const;
    bool IsSourceEnemyOf(const BattleActor& character) const;
    bool IsSourceAllyOf(const BattleActor& character) const;
    bool IsMaxHitReachedOnCharacter(const BattleActor& character) const;

    /// Contacts of the volume's own collider, or those that another component forwards.
    void OnColliderEnter(engine::Collider& other);
    void OnColliderExit(engine::Collider& other);

    float GetHitMultiplierByDistance(engine::Vector3 colliderPosition, engine::Vector3 hitPosition) const;
    /// The multiplier base of the hit after one that had `hitMultiplierBase`.
    float UpdateHitMultiplierBase(float hitMultiplierBase) const;
    /// Previews a hit at `position`: sorts `fxs`, nearest first, and highlights each by the share that it would take.
    void DefaultHighlightUpdate(engine::Vector3 position, std::vector<engine::Ref<BattleActorFX>>& fxs) const;

    static void Describe(engine::TypeBuilder<CharacterAreaHit>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override { OnColliderEnter(other); }
    void OnTriggerExit(engine::Collider& other) override { OnColliderExit(other); }

private:
    struct Impact;

    /// What the hits and effects come from: the source, or the volume itself when there is none.
    engine::Object& SourceObject();
    void ResetInitialPosition();
    void SetColliderEnabled(bool enabled);
    bool AffectsSideOf(const BattleActor& character) const;
    bool IsAtHitLimit(const BattleActor& character) const;

    BattleActor* ActorOf(engine::Collider& other) const;
    bool IsBehindObstacle(const BattleActor& character) const;
    bool IsAffecting(engine::Ref<BattleActor> character) const;
    void Track(BattleActor& character);
    void Untrack(BattleActor& character);
    void ReleaseEnteredCharacters();
    void OnBeginAffect(BattleActor& character);
    void OnEndAffect(BattleActor& character);
    engine::Routine Tick(engine::Ref<BattleActor> character);
    float InvulnerabilityLeft(const BattleActor& character) const;
    void OnCharacterHit(BattleActor& character, bool isTick);
    void CharacterStateChanged(BattleActor& sender);
    void CharacterStatsChanged(BattleActor& sender);

    void ApplyCharacterHit(BattleActor& character);
    HitInfo GetModifiedAttackInfo(const BattleActor& target) const;
    Impact ImpactOn(const BattleActor& character) const;
    engine::Vector3 PushDirection(engine::Vector3 from, engine::Vector3 to) const;
    /// Returns whether that was the last hit of this use.
    bool CountHit();
    std::optional<float> FalloffLength() const;

    // For the three limits, 0 or less means none.
    int _maxHitPerCharacter = -1;
    int _maxHitCount = -1;
    int _penetration = -1;                  // each hit uses 2, and hits weaken with what is left
    float _invulnerabilityDuration = 0.0f;  // seconds between hits on an actor that stays; 0 or infinity hits once
    bool _ignoreCharacterRadius = false;    // reacts to the actors' invariant colliders instead of their bodies
    bool _ignorePassHit = false;
    bool _affectsSelf = false;
    bool _affectsAllies = false;
    bool _affectsEnemies = true;
    MatchingEffectTags _requiredEffectTags;
    MatchingEffectTags _forbiddenEffectTags;
    HitElement _hitElement = HitElement::Melee;
    int _hitValueBase = 0;
    float _hitValueAttackPowerRatio = 1.0f;
    int _hitValuePSFRatio = 0;
    float _forceBase = 0.0f;
    float _forceImpactRatio = 1.0f;
    bool _hitThroughObstacles = false;
    HitOrientationMode _hitOrientationMode = HitOrientationMode::ColliderPositionNoRotation;
    std::vector<EffectInfo> _effects;
    engine::Curve _hitMultiplierByDistance;  // from 0 at the volume's position to 1 at its rim
    float _hitMultiplierAddPerHit = 0.0f;
    float _minHitMultiplier = 0.0f;
    engine::Ref<HitFX> _hitFXPrefab;

    engine::Ref<BattleActor> _source;
    SourceTeam _sourceTeam = SourceTeam::None;
    std::vector<engine::Ref<BattleActor>> _enteredCharacters;
    std::vector<engine::Ref<BattleActor>> _affectedCharacters;
    float _currentHitMultiplierBase = 1.0f;
    int _currentHitCount = 0;
    int _currentPenetration = 0;
    GroupHit _localGroupHit;
    std::shared_ptr<GroupHit> _sharedGroupHit;
    HitInfo _hitInfo;
    engine::Ref<engine::Collider> _collider;
    std::optional<engine::Vector3> _initialPosition;
    engine::Ref<BattleActor> _ignoredCharacter;
    engine::Ref<BattleActor> _uniqueTargetCharacter;
    bool _requireTracking = false;
};

ENUM_NAMES(CharacterAreaHit::HitOrientationMode, ColliderPosition, ColliderPositionNoRotation, ColliderPositionForward,
           SourcePosition, SourcePositionNoRotation)

}  // namespace battle
