/*
 * Works out where a projectile starts and which way it faces, before any motion runs. OnInitialize
 * goes to the parent's position, takes a facing, spreads the copies of a group by index and pushes
 * each one forward. It then either tests the way back to the source or moves on to the spawn
 * position. The order matters, because most moves go along the facing that the earlier steps have
 * set. A false result makes ProjectileBase::Initialize give the projectile back without a flight.
 */
#include "battle/projectiles/generic_projectile.h"

#include "battle/battle_actor.h"
#include "battle/layer.h"
#include "engine/data/type_builder.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "library/extenders/number_extenders.h"
#include "library/extenders/vector_extenders.h"
#include "library/utils/vector3_utils.h"

namespace battle {

using namespace engine;
using namespace library;

namespace {

constexpr float MinTurn = 0.001f;  // degrees

}  // namespace

void GenericProjectile::Describe(TypeBuilder<GenericProjectile>& type)
{
    type.Base<ProjectileBase>();
    type.Field("_startDelayBase", &GenericProjectile::_startDelayBase);
    type.Field("_startDelayPerIndex", &GenericProjectile::_startDelayPerIndex);
    type.Field("_spawnDirection", &GenericProjectile::_spawnDirection);
    type.Field("_spawnPosition", &GenericProjectile::_spawnPosition);
    type.Field("Range", &GenericProjectile::Range);
    type.Field("_spawnObstaclesConstraint", &GenericProjectile::_spawnObstaclesConstraint);
    type.Field("DistanceOffsetBase", &GenericProjectile::DistanceOffsetBase);
    type.Field("DistanceOffsetPerIndex", &GenericProjectile::DistanceOffsetPerIndex);
    type.Field("Shape", &GenericProjectile::Shape);
    type.Field("Order", &GenericProjectile::Order);
    type.Field("ConeAngle", &GenericProjectile::ConeAngle);
    type.Field("AngleOffset", &GenericProjectile::AngleOffset);
    type.Field("AngleCenterOffset", &GenericProjectile::AngleCenterOffset);
    type.Field("LineLength", &GenericProjectile::LineLength);
    type.Field("RandomizeIndex", &GenericProjectile::RandomizeIndex);
    type.Field("_isControlledByParent", &GenericProjectile::_isControlledByParent);
}

bool GenericProjectile::OnInitialize()
{
    GetTransform().SetLocalPosition(ParentPosition());
    FaceSpawnDirection();

    // The jitter makes the index fractional, and both the spread and the forward push use it. With
    // RandomizeIndex 0.5, index 2 becomes something from 1.5 to 2.5, and the first copy may fall
    // outside the cone or line.
    const float index = static_cast<float>(Index()) + Random::Range(-RandomizeIndex, RandomizeIndex);
    // Both spreads divide by Count() - 1, so a single copy must not reach them.
    if (Count() > 1) {
        if (Shape == SpawnShape::Cone)
            SpreadOverCone(index);
        else
            SpreadAlongLine(index);
    }
    // After a cone spread this runs along the copy's own turned facing. A base of 1 and 0.5 per
    // index push index 2 forward by 2 units.
    Advance(DistanceOffsetBase + index * DistanceOffsetPerIndex);

    // Deliberate: a projectile that tests for obstacles stays at the point that was tested.
    if (_spawnObstaclesConstraint != ActionLineOfSightConstraint::None && Source())
        return !IsCutOffFromSource();
    MoveToSpawnPosition();
    return true;
}

void GenericProjectile::Advance(float distance)
{
    Transform& transform = GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + transform.Forward() * distance);
}

void GenericProjectile::LeaveSourceBody()
{
    if (const BattleActor* source = Source())
        Advance(source->Stats().Radius);
}

void GenericProjectile::FaceSpawnDirection()
{
    Transform& transform = GetTransform();
    switch (_spawnDirection) {
    case SpawnDirection::ParentDirection: transform.SetForward(ParentDirection()); break;
    case SpawnDirection::TowardTarget: {
        // A target on the spot gives no direction, and the copy must not keep that of its last flight.
        const Vector3 way = TargetPosition() - transform.Position();
        transform.SetForward(Approximately(way, Vectors::Zero) ? ParentDirection() : way);
        break;
    }
    case SpawnDirection::Fixed: transform.SetLocalRotation(NoRotation); break;
    // Without a parent projectile, or when the parent has met no obstacle, the copy faces back
    // against the parent direction.
    case SpawnDirection::ParentHitNormal: {
        const Vector3 back = -ParentDirection();
        transform.SetForward(ParentProjectile() ? ParentProjectile()->LatestObstacleHitNormal().value_or(back) : back);
        break;
    }
    }
}

void GenericProjectile::SpreadOverCone(float index)
{
    Advance(AngleCenterOffset);
    // A ConeAngle of 90 with three copies gives -45, 0 and 45 degrees. At 360 the first and last
    // copies share one direction, as -180 and 180 are the same turn.
    const float angle = (AngleOffset - 0.5f * ConeAngle) + (ConeAngle * index) / static_cast<float>(Count() - 1);
    if (std::abs(angle) > MinTurn) {
        const Quaternion turn = AngleAxis(Order == SpawnOrder::Clockwise ? angle : -angle, Vectors::Up);
        GetTransform().SetLocalRotation(GetTransform().LocalRotation() * turn);
    }
    // The step back follows the new facing, so the copies stand around the pivot and face through
    // it. With the pivot 2 ahead, a copy turned by 90 degrees ends 2 ahead and 2 to the side.
    Advance(-AngleCenterOffset);
}

void GenericProjectile::SpreadAlongLine(float index)
{
    Transform& transform = GetTransform();
    const Vector3 side = Source() ? transform.Right() : Vectors::Right;
    // Centres the line on the start: a length of 6 with four copies gives -3, -1, 1 and 3. The
    // facing is untouched, so the copies stay parallel.
    const float offset = LineLength * (index / static_cast<float>(Count() - 1) - 0.5f);
    transform.SetLocalPosition(transform.LocalPosition() + side * offset);
}

bool GenericProjectile::IsCutOffFromSource() const
{
    // OnInitialize calls this only with a constraint and a source, so every constraint but
    // HighObstacles tests low and high obstacles.
    const LayerMask mask = _spawnObstaclesConstraint == ActionLineOfSightConstraint::HighObstacles
                               ? Layer::MaskObstaclePhysicHigh()
                               : Layer::MaskObstaclePhysicLowHigh();
    const Vector3 position = GetTransform().Position();
    const Vector3 way = SourcePosition() - position;
    return Physics::Raycast(position, way, Length(way), mask).has_value();
}

void GenericProjectile::MoveToSpawnPosition()
{
    Transform& transform = GetTransform();
    switch (_spawnPosition) {
    case SpawnPositionType::SourceCenter: break;
    case SpawnPositionType::SourceFront: Advance(HalfColliderDepth()); break;
    case SpawnPositionType::SourceBack: Advance(-HalfColliderDepth()); break;
    case SpawnPositionType::TargetDistance: {
        const Vector3 target = TargetPosition();
        // With a Range of 2 to 10, a target 14 away gives 10 and one 1 away gives 2. The distance
        // counts from the parent's position but is added to the offsets already made.
        Advance(RangeMax(RangeMin(Vector3Utils::DistanceXZ(ParentPosition(), target), Range.x), Range.y));
        transform.SetLocalPosition(Y(transform.LocalPosition(), target.y));
        break;
    }
    // Replaces the whole placement so far; only the facing of the spread remains.
    case SpawnPositionType::TargetPosition: transform.SetLocalPosition(TargetPosition()); break;
    }
}

float GenericProjectile::HalfColliderDepth() const
{
    const Collider* collider = GetComponent<Collider>();
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider))
        return 0.5f * box->Size().z;
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider))
        return capsule->Radius();
    // Without a box or capsule, SourceFront and SourceBack come out the same as SourceCenter.
    return 0.0f;
}

}  // namespace battle
