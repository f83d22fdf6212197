#pragma once

#include "battle/actions/action_settings.h"
#include "battle/projectiles/projectile_base.h"

namespace battle {

/// A projectile that places itself: it starts at its parent projectile or its source, takes a direction, and spreads
/// over a cone or a line by its index. Every kind of motion derives from it, and runs its OnInitialize first.
class GenericProjectile : public ProjectileBase {
public:
    enum class SpawnDirection { ParentDirection = 0, TowardTarget = 1, Fixed = 2, ParentHitNormal = 3 };
    enum class SpawnPositionType {
        SourceCenter = 0,
        SourceFront = 1,     ///< With the back of its collider on the source.
        SourceBack = 3,      ///< With the front of its collider on the source.
        TargetDistance = 2,  ///< As far ahead as the target is away, within Range.
        TargetPosition = 4,
    };

    /// The least and the greatest distance for TargetDistance.
    engine::Vector2 Range{0.0f, 20.0f};
    /// How far the copy is pushed forward.
    float DistanceOffsetBase = 0.0f;
    float DistanceOffsetPerIndex = 0.0f;
    SpawnShape Shape = SpawnShape::Cone;
    SpawnOrder Order = SpawnOrder::Clockwise;
    /// Degrees from the first copy to the last.
    float ConeAngle = 0.0f;
    /// Degrees added to every copy of a cone. A group of one has no cone.
    float AngleOffset = 0.0f;
    /// How far the cone's pivot lies ahead of the start.
    float AngleCenterOffset = 0.0f;
    /// From the first copy to the last.
    float LineLength = 0.0f;
    /// How far the index may be jittered, either way.
    float RandomizeIndex = 0.0f;

    SpawnPositionType SpawnPosition() const { return _spawnPosition; }
    float StartDelayBase() const override { return _startDelayBase; }
    void SetStartDelayBase(float seconds) override { _startDelayBase = seconds; }
    float StartDelayPerIndex() const override { return _startDelayPerIndex; }
    void SetStartDelayPerIndex(float seconds) override { _startDelayPerIndex = seconds; }
    bool IsControlledByParent() const override { return _isControlledByParent; }

    static void Describe(engine::TypeBuilder<GenericProjectile>& type);

protected:
    /// False when an obstacle stands between the spawn point and the source.
    bool OnInitialize() override;

    /// Moves along the facing.
    void Advance(float distance);
    /// Advances by the source's radius, when there is a source.
    void LeaveSourceBody();

private:
    void FaceSpawnDirection();
    void SpreadOverCone(float index);
    void SpreadAlongLine(float index);
    bool IsCutOffFromSource() const;
    void MoveToSpawnPosition();
    float HalfColliderDepth() const;

    float _startDelayBase = 0.0f;
    float _startDelayPerIndex = 0.0f;
    SpawnDirection _spawnDirection = SpawnDirection::ParentDirection;
    SpawnPositionType _spawnPosition = SpawnPositionType::SourceCenter;
    ActionLineOfSightConstraint _spawnObstaclesConstraint = ActionLineOfSightConstraint::None;
    bool _isControlledByParent = false;
};

ENUM_NAMES(GenericProjectile::SpawnDirection, ParentDirection, TowardTarget, Fixed, ParentHitNormal)
ENUM_NAMES(GenericProjectile::SpawnPositionType, SourceCenter, SourceFront, SourceBack, TargetDistance, TargetPosition)

}  // namespace battle
