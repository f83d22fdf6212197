#include "library/navigation/character_controller_navigator.h"

#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "library/utils/vector3_utils.h"

#include <algorithm>

namespace library {

using namespace engine;

namespace {

constexpr float SqrArrivalDistance = 0.01f;
constexpr float NoTurnDistance = 0.05f;
constexpr float TurningAngle = 1.0f;  // degrees
constexpr float GroundPush = 0.01f;   // each frame, to keep the controller grounded
constexpr float SqrSmallestMotion = 9.99999944e-11f;
constexpr float SpeedSmoothTime = 0.01f;

}  // namespace

void CharacterControllerNavigator::OnFrame()
{
    UpdateMove();
    UpdatePosition();
    UpdatePathfinding();
    UpdateRotation();
}

// Steps only add to the motion, so all of a frame's steps measure from where the frame began.
void CharacterControllerNavigator::UpdateMove()
{
    if (!IsUpdatingMove())
        return;
    if (UsesPathfinding() && PathStatus() == NavPathStatus::Partial && PathCornerCount() == 0) {
        Stop();
        return;
    }

    float stepRatio = 1.0f;
    for (bool isFirstStep = true;; isFirstStep = false) {
        const bool isForDestination = !IsHeadingForCorner();
        const StepResult step = MoveOneStep(NextMoveCorner(), stepRatio);
        if (step.Outcome == StepOutcome::Underway)
            return;

        // A first step onto the destination ends the order however long it was: a further step would overshoot.
        const bool isDone = step.Outcome == StepOutcome::Faced || (isFirstStep && isForDestination) ||
                            Vector3Utils::SqrDistanceXZ(PositionCenter(), TargetPosition()) < SqrArrivalDistance;
        if (isDone && _autoStop)
            _isUpdatingMove = false;
        if (!_isUpdatingMove || step.Outcome == StepOutcome::Faced)
            return;
        ++_navMeshPathCornerIndex;
        stepRatio = step.LeftOver;
    }
}

CharacterControllerNavigator::StepResult CharacterControllerNavigator::MoveOneStep(Vector3 targetPosition,
                                                                                   float stepRatio)
{
    const Vector3 offset = targetPosition - PositionCenter();
    const Vector3 flatOffset(offset.x, 0.0f, offset.z);
    // The distance counts height while the steering does not, so a point at another height is never reached.
    const float distance = Length(offset);

    _isTurningInternal = false;
    const bool isFacing = distance <= NoTurnDistance || TurnTowards(flatOffset);
    if (HoldPosition())
        return {isFacing ? StepOutcome::Faced : StepOutcome::Underway};

    const Vector3 direction = Normalized(flatOffset);
    const float angleLeft = _isTurningInternal ? Angle(GetDirection(), direction) : 0.0f;
    const float malus = 1.0f - angleLeft / 180.0f * _speedAngularMalusWeight;
    const float stepLength = malus * MoveSpeed() * Time::Delta() * stepRatio;
    if (distance < stepLength) {
        _motion += offset;
        return {StepOutcome::Reached, UsesPathfinding() && stepRatio >= 1.0f ? 1.0f - distance / stepLength : 0.0f};
    }
    // The ratio only decides what counts as reached: past a corner a whole step is added, deliberately.
    _motion += direction * malus * MoveSpeed() * Time::Delta();
    return {StepOutcome::Underway};
}

/// Says whether the turn is complete.
bool CharacterControllerNavigator::TurnTowards(Vector3 flatOffset)
{
    const Vector3 facing = GetDirection();
    const Vector3 direction = Normalized(flatOffset);
    const float angle = Angle(facing, direction);
    _isTurningInternal = angle > TurningAngle;

    const float maxTurn = Time::Delta() * TurnSpeed();
    if (maxTurn < angle) {
        if (!FreezeRotation())
            SetRotation(Rotation() * AngleAxis(Sign(Cross(facing, direction).y) * maxTurn, Vectors::Up));
        return false;
    }
    if (!FreezeRotation() && SqrLength(flatOffset) > 1e-5f)
        SetRotation(LookRotation(flatOffset));
    return true;
}

void CharacterControllerNavigator::UpdatePosition()
{
    const Vector3 before = PositionCenter();
    _actualMotion = _motion;
    _actualMotion.y -= UpdateFall();
    if (_characterController->IsEnabled() && SqrLength(_actualMotion) >= SqrSmallestMotion) {
        if (!_warped)
            _characterController->Move(_actualMotion);
        _motion = Vectors::Zero;
    }
    _warped = false;

    const float deltaTime = Time::Delta();
    if (deltaTime > 0.0f) {
        const float speed = Distance(before, PositionCenter()) / deltaTime;
        SetActualSpeed(SmoothDamp(ActualSpeed(), speed, _smoothSpeedVelocity, SpeedSmoothTime, Infinity, deltaTime));
    }
}

/// Returns how far down the character is to move in this frame.
float CharacterControllerNavigator::UpdateFall()
{
    if (!_useGravity || _characterController->IsGrounded()) {
        _gravitySpeed = 0.0f;
        return _useGravity ? GroundPush : 0.0f;
    }
    _gravitySpeed = std::min(_gravitySpeed - _gravityMultiplier * Time::Delta() * Physics::Gravity.y, _maxFallingSpeed);
    return _gravitySpeed * Time::Delta();
}

void CharacterControllerNavigator::UpdateRotation()
{
    Transform& transform = GetTransform();
    if (SmoothRotationTime() <= 0.0f) {
        transform.SetRotation(Rotation());
        return;
    }
    if (Time::Delta() <= 0.0f)
        return;

    const float targetYaw = ToEuler(Rotation()).y;
    float yaw = transform.EulerAngles().y;
    const int halfTurns = TruncateToInt(targetYaw - yaw) / 180;  // whole ones, towards zero
    yaw += 360.0f * static_cast<float>(halfTurns);               // the shorter way round
    yaw = SmoothDamp(yaw, targetYaw, _smoothRotationVelocity, _smoothRotationTime, Infinity, Time::Delta());
    transform.SetRotation(AngleAxis(yaw, Vectors::Up));
}

}  // namespace library
