#pragma once

#include <optional>

#include "battle/fx/battle_actor_fx.h"
#include "library/utils/nullable.h"

namespace game {

/// Turns its object smoothly to face an actor's centre or a point. It is switched on only while it has a target, and
/// for the half second in which the aim comes to rest afterwards.
class LookAtTarget final : public engine::Component {
public:
    float SmoothDampTime() const { return _smoothDampTime; }
    void SetSmoothDampTime(float seconds) { _smoothDampTime = seconds; }

    /// Turns +z onto the axis with which the model aims.
    engine::Vector3 EulerCorrection() const { return _eulerCorrection; }
    void SetEulerCorrection(engine::Vector3 degrees);

    /// Takes precedence over the point. Clear it before the actor is destroyed.
    engine::Ref<battle::BattleActorFX> TargetActor() const { return _targetActor.Value(); }
    void SetTargetActor(engine::Ref<battle::BattleActorFX> actor);

    std::optional<engine::Vector3> TargetPosition() const { return _targetPosition; }
    void SetTargetPosition(std::optional<engine::Vector3> position);

    static void Describe(engine::TypeBuilder<LookAtTarget>& type);

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    engine::Quaternion AimRotation() const;
    engine::Vector3 PointAhead() const;
    void TargetChanged(bool hasTarget);
    void Chase(engine::Vector3 goal, float smoothTime, engine::Vector3 up);
    void Settle();

    float _smoothDampTime = 0.1f;
    engine::Vector3 _eulerCorrection = engine::Vectors::Zero;

    library::Nullable<battle::BattleActorFX> _targetActor;
    std::optional<engine::Vector3> _targetPosition;
    engine::Quaternion _rotationCorrection = engine::NoRotation;
    engine::Quaternion _inverseRotationCorrection = engine::NoRotation;
    engine::Vector3 _currentTarget = engine::Vectors::Zero;
    engine::Vector3 _smoothTargetVelocity = engine::Vectors::Zero;
    float _noTargetTime = 0.0f;
};

}  // namespace game
