#pragma once

#include "battle/projectiles/generic_projectile.h"
#include "engine/scene/layers.h"
#include "library/animations/animation_curve_plus.h"

namespace engine {
class BoxCollider;
}

namespace battle {

/// Flies along its facing at a speed from a curve, turning towards a living target character, until its distance or
/// its time is used up. It can bounce off high obstacles along a path planned at the start, and after that is stopped
/// by them.
///
/// A box collider on its object is stretched back over the way behind it, so that a fast shot misses nobody.
class DirectionalProjectile final : public GenericProjectile {
public:
    enum class ObstacleCollisionType { None = 0, HighObstacles = 1, LowHighObstacles = 2, All = 3 };

    /// Units a second, over the flight time.
    const library::AnimationCurvePlus& SpeedOverTime() const { return _speedOverTime; }
    /// Degrees a second, over the flight time.
    const library::AnimationCurvePlus& AngularSpeedOverTime() const { return _angularSpeedOverTime; }
    float CurrentTime() const { return _currentTime; }
    float MaxDuration() const { return _maxDuration; }
    int MaxBounceCount() const { return _maxBounceCount; }
    void SetMaxBounceCount(int count) { _maxBounceCount = count; }
    /// The layers that stop the flight.
    engine::LayerMask ObstacleCollisionMask() const;

    /// Begins a new straight stretch at `position`, of which `moveDelta` units have been flown.
    void UpdateInitialPosition(engine::Vector3 position, float moveDelta);

    /// Assumes the speed of flight time 1 all the way.
    float EvaluateReachTargetTime(engine::Vector3 sourcePosition, engine::Vector3 targetPosition) const override;

    static void Describe(engine::TypeBuilder<DirectionalProjectile>& type);

protected:
    bool OnInitialize() override;
    engine::Routine MoveCoroutine() override;

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    /// A straight stretch of the planned path.
    struct Leg {
        engine::Vector3 Position;
        engine::Vector3 Direction;
    };

    void Steer(float deltaTime);
    void Travel(float step);
    void ShapeCollider(float extraDepth, float centerBehind);

    void InitializeBounces();
    bool HasBouncesLeft() const;
    void Bounce(float movementStep);
    void WatchForObstacles();

    library::AnimationCurvePlus _speedOverTime = engine::Curve::Linear(0.0f, 1.0f, 5.0f, 1.0f);
    library::AnimationCurvePlus _angularSpeedOverTime = engine::Curve::Linear(0.0f, 0.0f, 5.0f, 0.0f);
    ObstacleCollisionType _obstacleCollision = ObstacleCollisionType::HighObstacles;
    int _maxBounceCount = 0;
    float _boxColliderLength = 1.0f;  // the longest stretch of the collider
    float _maxDuration = engine::Infinity;
    float _maxDistance = 10.0f;

    engine::Ref<engine::BoxCollider> _boxCollider;
    float _currentTime = 0.0f;
    engine::Vector3 _initialPosition = engine::Vectors::Zero;   // where the present stretch began
    engine::Vector3 _previousPosition = engine::Vectors::Zero;  // where the next obstacle ray begins
    std::optional<engine::Vector3> _obstacleHitPosition;
    std::vector<Leg> _bounces;
    int _bounceCount = 0;                // the present leg
    float _bounceTravelDistance = 0.0f;  // along it
};

ENUM_NAMES(DirectionalProjectile::ObstacleCollisionType, None, HighObstacles, LowHighObstacles, All)

}  // namespace battle
