#pragma once

#include "battle/actions/action_step.h"
#include "battle/actions/battle_actor_target_provider.h"
#include "library/pooling/pool_item.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace battle {

class BattleAction;
class CharacterAreaHit;
class GroupHit;
class HitFX;
struct HitInfo;
class ProjectileBaseFX;

/// A pooled object that carries damage volumes and their visuals through one flight.
///
/// A ProjectileGroup takes a copy from the pool and initialises it. The copy then fades in, moves by the law of its
/// kind, fades out and returns to the pool by itself. Local and world positions are mixed freely: projectiles fly under
/// a parent that stands at the origin.
class ProjectileBase : public library::SerializedPoolItem, public IBattleActorTargetProvider {
public:
    enum class SpawnOrder { Clockwise = 0, CounterClockwise = 1 };
    enum class SpawnShape { Cone = 0, Line = 1 };

    /// Seconds for which the pre-projectile FX shows, before the movement starts.
    float PreProjectileDuration = 0.0f;
    /// Seconds from the start of the movement until the damage volumes come on.
    float WarmUpDuration = 0.0f;
    bool FadeOutOnSourceDeath = false;
    /// Ends the flight when any action of the source stops executing.
    bool FadeOutOnSourceInterruption = false;

    /// The pre-projectile FX begins to fade.
    engine::Event<ProjectileBase&> PreFXEnd;
    /// The fade-out begins, prematurely or not. At most once a flight; the source is still set.
    engine::Event<ProjectileBase&, bool> End;

    /// Starts a flight, or returns the copy to the pool when its kind refuses the spawn point. `groupHits` holds no
    /// counter, one for all volumes, or one for each.
    void Initialize(BattleActor* source, const HitInfo& hitInfo, BattleActor* targetCharacter,
                    engine::Vector3 targetPosition, int index, int count,
                    std::span<const std::shared_ptr<GroupHit>> groupHits, ProjectileBase* parentProjectile);

    /// Ends the flight now. Does nothing before the movement has started, or once an end has been asked for.
    /// The volumes go on hitting during a premature fade.
    void FadeOut(bool premature);
    /// Asks for a normal end, which comes when the motion's current wait is over.
    void StartFading() { _startFading = true; }
    bool IsFadingOut() const { return _isFadingOut; }

    /// The first damage volume.
    CharacterAreaHit& GetCharacterAreaHit() const;
    /// Those of the object and its children, inactive ones too.
    const std::vector<engine::Ref<CharacterAreaHit>>& CharacterAreaHits() const;
    const HitInfo& GetHitInfo() const;
    void SetHitInfo(const HitInfo& hitInfo);
    /// Null from a normal end on.
    BattleActor* Source() const final;
    void SetSource(BattleActor* source);
    /// The source's centre, or the origin without a source.
    engine::Vector3 SourcePosition() const;

    /// The copy's place among those of its spawn.
    int Index() const { return _index; }
    int Count() const { return _count; }
    /// The counters that the group shares, or else the volumes' own.
    const std::vector<std::shared_ptr<GroupHit>>& GroupHits() const { return _groupHits; }
    /// Clears the counters, and makes as many volumes as there are counters ignore that character.
    void ResetGroupHit(BattleActor* latestCharacterHit);
    bool HasReachedMaxHitOn(BattleActor& character) const;

    ProjectileBase* ParentProjectile() const { return _parentProjectile.Get(); }
    /// These two are the parent projectile's, or else the source's, or else the projectile's own.
    engine::Vector3 ParentPosition() const;
    engine::Vector3 ParentDirection() const;
    /// Of the obstacle that this flight struck last.
    const std::optional<engine::Vector3>& LatestObstacleHitNormal() const { return _latestObstacleHitNormal; }

    BattleActor* TargetCharacter() const;
    /// The target character's centre, or without one the stored point.
    engine::Vector3 TargetPosition() const;
    engine::Vector3 AimedPosition() const override { return TargetPosition(); }
    /// Where the visuals end their throw arc.
    virtual engine::Vector3 TargetFXPosition() const { return GetTransform().Position(); }
    void UpdateTarget(BattleActor* targetCharacter, engine::Vector3 targetPosition);
    /// Lets the volumes hit only the present target character; without one, anybody.
    void SetUniqueTarget();

    /// The seconds that a shot of this original needs from its spawn to the target.
    virtual float EvaluateReachTargetTime(engine::Vector3 sourcePosition, engine::Vector3 targetPosition) const;
    /// In seconds. With either above 0, a group spreads its copies over time.
    virtual float StartDelayBase() const = 0;
    virtual void SetStartDelayBase(float seconds) = 0;
    virtual float StartDelayPerIndex() const = 0;
    virtual void SetStartDelayPerIndex(float seconds) = 0;
    /// Whether the flight ends with the parent projectile's.
    virtual bool IsControlledByParent() const = 0;

    static void Describe(engine::TypeBuilder<ProjectileBase>& type);

protected:
    /// Places the copy, which is still inactive. False refuses the spawn.
    virtual bool OnInitialize() = 0;
    /// The motion. Its end is the flight's normal end.
    virtual engine::Routine MoveCoroutine() = 0;

    void SetLatestObstacleHitNormal(engine::Vector3 normal) { _latestObstacleHitNormal = normal; }

    /// Keeps the copy inactive: Initialize activates it.
    void OnSpawn() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateFX();
    void ResetVolumes();
    void AssignGroupHits(std::span<const std::shared_ptr<GroupHit>> groupHits);
    void Subscribe(BattleActor* source);
    void Unsubscribe();

    engine::Routine FadeIn();
    engine::Routine Show(engine::Ref<ProjectileBaseFX> fx);
    engine::Routine Move();
    engine::Routine FadeOutPreProjectile();
    engine::Routine FadeOutProjectile(bool premature);
    void StartMovement(engine::Routine movement);
    void SpawnEndFX(bool premature) const;

    void CharacterAreaHitDisabled();
    void SourceStateChanged(BattleActor& sender);
    void SourceActionStepChanged(BattleActor& sender, BattleAction& ability, ActionStep previousStep);
    void ControllingParentEnd();

    engine::Ref<ProjectileBaseFX> _preProjectileFXPrefab;
    engine::Ref<ProjectileBaseFX> _projectileFXPrefab;  // a direct child is used in place
    engine::Ref<HitFX> _prematureFXPrefab;
    engine::Ref<HitFX> _fadeOutFXPrefab;
    bool _keepMovingDuringFadeOut = false;

    engine::Ref<ProjectileBaseFX> _preProjectileFX;
    engine::Ref<ProjectileBaseFX> _projectileFX;
    mutable std::vector<engine::Ref<CharacterAreaHit>> _characterAreaHits;

    // One flight.
    std::optional<engine::RoutineHandle> _moveCoroutine;
    engine::RoutineHandle _preFadeOutCoroutine;
    bool _startFading = false;
    bool _isFadingOut = false;
    int _index = 0;
    int _count = 0;
    std::vector<std::shared_ptr<GroupHit>> _groupHits;
    engine::Ref<BattleActor> _subscribedSource;
    engine::Ref<BattleActor> _targetCharacter;
    engine::Vector3 _targetPosition = engine::Vectors::Zero;
    engine::Ref<ProjectileBase> _parentProjectile;
    std::optional<engine::Vector3> _latestObstacleHitNormal;
};

ENUM_NAMES(ProjectileBase::SpawnOrder, Clockwise, CounterClockwise)
ENUM_NAMES(ProjectileBase::SpawnShape, Cone, Line)

}  // namespace battle
