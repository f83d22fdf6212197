/*
 * Flies a projectile forward step by step until its time or distance is used up. MoveCoroutine
 * plans the bounces once, then for each step reads the speed, steers and hands the step to Travel,
 * which follows the planned legs while bounces are left and otherwise advances along the facing.
 * OnFrame works beside it: once the allowed bounces are made, it looks for obstacles between the
 * last position and the present one. Both share the transform and _bounceCount, and OnDisable
 * clears what must not reach the next flight.
 */
#include "battle/projectiles/directional_projectile.h"

#include "battle/battle_actor.h"
#include "battle/hits/character_area_hit.h"
#include "battle/layer.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "library/extenders/number_extenders.h"
#include "library/extenders/vector_extenders.h"
#include "library/utils/vector3_utils.h"

#include <array>

namespace battle {

using namespace engine;
using namespace library;

namespace {

constexpr float PlanningDistance = 100.0f;
// After a bounce the next cast starts at the wall just hit, so nearer hits than this are passed
// over.
constexpr float MinBounceDistance = 0.01f;
constexpr float MinProbeThickness = 0.1f;

/// The nearest solid high obstacle that faces a box on its way.
std::optional<CastHit> FindBounce(Vector3 position, Vector3 direction, float thickness)
{
    std::array<CastHit, 32> hits;
    const int count = Physics::BoxCastAll(position, Vector3(thickness), LookRotation(direction), direction,
                                          PlanningDistance, hits, Layer::MaskObstaclePhysicHigh());

    std::optional<CastHit> nearest;
    // The hits are not taken to be sorted, so all are compared: of walls at 7, 3 and 5 units, the
    // one at 3 wins.
    for (const CastHit& hit : std::span(hits).first(static_cast<std::size_t>(count))) {
        if (hit.Collider->GetObject().Tag() == "Destructible" || Dot(hit.Normal, direction) > 0.0f ||
            hit.Distance < MinBounceDistance)
            continue;
        if (!nearest || hit.Distance < nearest->Distance)
            nearest = hit;
    }
    return nearest;
}

}  // namespace

void DirectionalProjectile::Describe(TypeBuilder<DirectionalProjectile>& type)
{
    type.Base<GenericProjectile>();
    type.Field("_speedOverTime", &DirectionalProjectile::_speedOverTime);
    type.Field("_angularSpeedOverTime", &DirectionalProjectile::_angularSpeedOverTime);
    type.Field("_obstacleCollision", &DirectionalProjectile::_obstacleCollision);
    type.Field("_maxBounceCount", &DirectionalProjectile::_maxBounceCount);
    type.Field("_boxColliderLength", &DirectionalProjectile::_boxColliderLength);
    type.Field("_maxDuration", &DirectionalProjectile::_maxDuration);
    type.Field("_maxDistance", &DirectionalProjectile::_maxDistance);
}

void DirectionalProjectile::OnCreate()
{
    GenericProjectile::OnCreate();
    _boxCollider = GetComponent<BoxCollider>();
}

void DirectionalProjectile::OnDisable()
{
    GenericProjectile::OnDisable();
    // Nothing else forgets the obstacle. A position left over would pull the next flight to it as
    // soon as that flight watches for obstacles.
    _obstacleHitPosition.reset();
    _bounceCount = 0;
    // The box deliberately stays flat until the next flight stretches it.
    if (_boxCollider)
        _boxCollider->SetSize(Z(_boxCollider->Size(), 0.0f));
}

bool DirectionalProjectile::OnInitialize()
{
    if (!GenericProjectile::OnInitialize())
        return false;
    LeaveSourceBody();
    return true;
}

float DirectionalProjectile::EvaluateReachTargetTime(Vector3 sourcePosition, Vector3 targetPosition) const
{
    return PreProjectileDuration +
           Vector3Utils::DistanceXZ(sourcePosition, targetPosition) / _speedOverTime.Evaluate(1.0f);
}

Routine DirectionalProjectile::MoveCoroutine()
{
    _initialPosition = GetTransform().LocalPosition();
    // With a source, the first obstacle ray starts there and not at the spawn point, so a wall
    // between the two is found as well.
    _previousPosition = Source() ? SourcePosition() : GetTransform().Position();
    _currentTime = 0.0f;
    InitializeBounces();

    float distanceLeft = _maxDistance;
    float speed = 0.0f;
    bool isSpent = false;
    while (!isSpent) {
        // Cuts the last step to the time left: at 0.95 of 1 second, a frame of 0.1 moves for 0.05
        // only. The clock still takes the whole frame, which ends the loop.
        const float deltaTime = RangeMax(Routines::Delta(), _maxDuration - _currentTime);
        speed = _speedOverTime.Evaluate(_currentTime);
        Steer(deltaTime);

        const float step = RangeMax(speed * deltaTime, distanceLeft);
        distanceLeft -= step;
        _currentTime += Routines::Delta();
        Travel(step);
        co_await NextStep();
        isSpent = distanceLeft <= 0.0f || _currentTime >= _maxDuration;
    }

    // The fading flight keeps its last speed and facing. It no longer steers, bounces or stretches
    // the box, and runs until the object is inactive or disabled.
    StartFading();
    while (IsActiveAndEnabled()) {
        Advance(speed * Routines::Delta());
        co_await NextStep();
    }
}

void DirectionalProjectile::Steer(float deltaTime)
{
    // TargetPosition() is read while the character is still set, so the place of a dead target
    // remains as the target point, but the turning stops.
    if (TargetCharacter() && !TargetCharacter()->IsAlive())
        UpdateTarget(nullptr, TargetPosition());

    const float angularSpeed = _angularSpeedOverTime.Evaluate(_currentTime);
    if (!(angularSpeed > 0.0f && TargetCharacter()))
        return;

    Transform& transform = GetTransform();
    const Vector3 facing = transform.Forward();
    const Vector3 direction = Normalized(TargetPosition() - transform.LocalPosition());
    // The y of the cross product picks the side, and the angle left caps the turn so that it does
    // not swing past. At 90 degrees a second over 0.1 seconds, a target 30 degrees off gives a
    // turn of 9, one 5 degrees off a turn of 5.
    const float yaw = Sign(Cross(facing, direction).y) * RangeMax(Angle(facing, direction), angularSpeed * deltaTime);
    transform.SetLocalRotation(transform.LocalRotation() * AngleAxis(yaw, Vectors::Up));
}

void DirectionalProjectile::Travel(float step)
{
    if (HasBouncesLeft())
        Bounce(step);
    else
        Advance(step);

    const float flown = Vector3Utils::DistanceXZ(_initialPosition, GetTransform().LocalPosition());
    const float length = RangeMax(flown, _boxColliderLength);
    ShapeCollider(length, 0.5f * length);
}

void DirectionalProjectile::ShapeCollider(float extraDepth, float centerBehind)
{
    if (!_boxCollider)
        return;
    const Vector3 size = _boxCollider->Size();
    // The box grows backwards while its front stays put. With a width of 1 and a length of 4 from
    // Travel, the depth is 5 and the centre 2 behind, so it reaches from 0.5 ahead to 4.5 behind.
    _boxCollider->SetSize(Z(size, size.x + extraDepth));
    _boxCollider->SetCenter({0.0f, 0.0f, -centerBehind});
}

void DirectionalProjectile::UpdateInitialPosition(Vector3 position, float moveDelta)
{
    _initialPosition = position;
    for (const Ref<CharacterAreaHit>& volume : CharacterAreaHits())
        volume->SetInitialPosition(position);
    ShapeCollider(moveDelta, moveDelta);
}

void DirectionalProjectile::InitializeBounces()
{
    _bounceCount = 0;
    _bounceTravelDistance = 0.0f;
    _bounces.clear();
    if (_maxBounceCount < 1)
        return;
    if (!_boxCollider)
        Fail("The projectile \"{}\" bounces, and so needs a BoxCollider", Name());

    const float thickness = RangeMin(_boxCollider->Size().x * 0.1f, MinProbeThickness);
    Leg leg{GetTransform().Position(), GetTransform().Forward()};
    // The launch is a leg too, so a plan with two corners has three legs.
    _bounces.push_back(leg);
    for (int i = 0; i < _maxBounceCount; ++i) {
        // The first cast that finds nothing ends the plan, which may then hold fewer corners than
        // _maxBounceCount. Obstacles that move later do not change it.
        const std::optional<CastHit> hit = FindBounce(leg.Position, leg.Direction, thickness);
        if (!hit)
            break;
        leg.Position += leg.Direction * hit->Distance;
        // The normal is flattened so that a sloping wall does not turn the path up or down.
        leg.Direction = Reflect(leg.Direction, Normalized(Y(hit->Normal, 0.0f)));
        _bounces.push_back(leg);
    }
}

bool DirectionalProjectile::HasBouncesLeft() const
{
    return _bounceCount < engine::Count(_bounces) - 1;
}

void DirectionalProjectile::Bounce(float movementStep)
{
    _bounceTravelDistance += movementStep;
    // One step may pass several corners. With legs of 5 and 0.3 units, 4.5 flown plus a step of 1
    // makes 5.5: the first corner leaves 0.5, the second 0.2 on the third leg.
    while (HasBouncesLeft()) {
        const Vector3 corner = At(_bounces, _bounceCount + 1).Position;
        const float length = Vector3Utils::DistanceXZ(At(_bounces, _bounceCount).Position, corner);
        if (_bounceTravelDistance <= length)
            break;
        ++_bounceCount;
        _bounceTravelDistance -= length;
        UpdateInitialPosition(corner, RangeMax(_bounceTravelDistance, _boxColliderLength));
    }

    const Leg& leg = At(_bounces, _bounceCount);
    // This overwrites the turn made by Steer, so homing takes effect only after the last planned
    // bounce.
    GetTransform().SetForward(leg.Direction);
    GetTransform().SetLocalPosition(leg.Position + leg.Direction * _bounceTravelDistance);
}

LayerMask DirectionalProjectile::ObstacleCollisionMask() const
{
    switch (_obstacleCollision) {
    case ObstacleCollisionType::None: return {};
    case ObstacleCollisionType::HighObstacles: return Layer::MaskObstaclePhysicHigh();
    case ObstacleCollisionType::LowHighObstacles: return Layer::MaskObstaclePhysicLowHigh();
    case ObstacleCollisionType::All: return Layer::MaskObstaclePhysicAll();
    }
    FailOutOfRange("obstacle collision", _obstacleCollision);
}

void DirectionalProjectile::OnFrame()
{
    // While the first volume is off, _previousPosition stays where it was, so the next ray covers
    // the whole way flown since.
    if (!GetCharacterAreaHit().IsEnabled())
        return;
    // Deliberate: a flight whose plan found fewer bounces than it may make is never stopped.
    if (_bounceCount >= _maxBounceCount && _obstacleCollision != ObstacleCollisionType::None)
        WatchForObstacles();
    _previousPosition = GetTransform().Position();
}

/// An obstacle is found in one frame and acted on in the next.
void DirectionalProjectile::WatchForObstacles()
{
    if (_obstacleHitPosition) {
        GetTransform().SetPosition(*_obstacleHitPosition);
        // A volume that goes off ends the flight prematurely.
        for (const Ref<CharacterAreaHit>& volume : CharacterAreaHits()) {
            if (volume)
                volume->SetEnabled(false);
        }
    }

    const Vector3 way = GetTransform().Position() - _previousPosition;
    if (const std::optional<CastHit> hit =
            Physics::Raycast(_previousPosition, way, Length(way), ObstacleCollisionMask())) {
        _obstacleHitPosition = Y(hit->Point, 0.0f);
        // A child projectile with SpawnDirection::ParentHitNormal takes its facing from this
        // normal.
        SetLatestObstacleHitNormal(hit->Normal);
    }
}

}  // namespace battle
