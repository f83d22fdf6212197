/*
 * Turns an object by letting it face a point that glides towards the goal, instead of blending
 * rotations. The setters store an actor or a position and report changes to TargetChanged, which
 * switches the component on or notes when the target was lost. Each late frame then chases the
 * actor, else the point, else settles.
 */
#include "game/fx/look_at_target.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"

namespace game {

using namespace engine;

namespace {

constexpr float SettleDuration = 0.5f;

}  // namespace

void LookAtTarget::SetEulerCorrection(Vector3 degrees)
{
    _eulerCorrection = degrees;
    _rotationCorrection = FromEuler(degrees);
    _inverseRotationCorrection = Inverse(_rotationCorrection);
}

void LookAtTarget::SetTargetActor(Ref<battle::BattleActorFX> actor)
{
    if (actor.Get() == TargetActor().Get())
        return;
    _targetActor = actor;
    TargetChanged(_targetActor.HasValue());
}

void LookAtTarget::SetTargetPosition(std::optional<Vector3> position)
{
    // Two nearly equal points, or two empty ones, count as no change, so repeating a point does
    // not restart the chase.
    if (position && _targetPosition ? Approximately(*position, *_targetPosition) : !position && !_targetPosition)
        return;
    _targetPosition = position;
    if (!_targetActor.HasValue())
        TargetChanged(position.has_value());
}

void LookAtTarget::Describe(TypeBuilder<LookAtTarget>& type)
{
    type.Field("_smoothDampTime", &LookAtTarget::_smoothDampTime);
    type.Field("_eulerCorrection", &LookAtTarget::_eulerCorrection);
}

void LookAtTarget::OnCreate()
{
    SetEulerCorrection(_eulerCorrection);
    SetEnabled(false);
}

void LookAtTarget::OnLateFrame()
{
    if (_targetActor.HasValue())
        Chase(TargetActor()->Center(), _smoothDampTime, Vectors::Up);
    else if (_targetPosition)
        Chase(*_targetPosition, _smoothDampTime, Vectors::Up);
    else
        Settle();
}

Quaternion LookAtTarget::AimRotation() const
{
    return GetTransform().Rotation() * _rotationCorrection;
}

Vector3 LookAtTarget::PointAhead() const
{
    return GetTransform().Position() + AimRotation() * Vectors::Forward;
}

void LookAtTarget::TargetChanged(bool hasTarget)
{
    if (hasTarget) {
        // Starting one unit ahead of the present aim lets the turn begin where the object already
        // looks.
        _currentTarget = PointAhead();
        SetEnabled(true);
    } else {
        _noTargetTime = Time::Now();
    }
}

void LookAtTarget::Chase(Vector3 goal, float smoothTime, Vector3 up)
{
    _currentTarget = SmoothDamp(_currentTarget, goal, _smoothTargetVelocity, smoothTime, Infinity, Time::Delta());
    Transform& transform = GetTransform();
    // The inverse correction cancels the one in AimRotation, which therefore yields the plain look
    // rotation.
    transform.SetRotation(LookRotation(_currentTarget - transform.Position(), up) * _inverseRotationCorrection);
}

void LookAtTarget::Settle()
{
    const float elapsed = Time::Now() - _noTargetTime;
    // The smoothing time shrinks as the aim settles: from 0.1, it is 0.05 after 0.25 seconds.
    // Passing the current up direction keeps the object's roll.
    Chase(PointAhead(), Lerp(_smoothDampTime, 0.0f, elapsed / SettleDuration), AimRotation() * Vectors::Up);
    if (elapsed > SettleDuration)
        SetEnabled(false);
}

}  // namespace game
