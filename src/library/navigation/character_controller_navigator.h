#pragma once

#include "engine/navigation/nav_path.h"
#include "library/navigation/navigator.h"

#include <array>

namespace engine {
class CharacterController;
class NavObstacle;
}  // namespace engine

namespace library {

class NavigationOffMeshLink;

/// Walks a character with the character controller on its object, along paths or straight at its target.
///
/// It turns at a limited rate, falls, notices when it is stuck, and can carve the mesh while it stands. It sizes the
/// controller when it is created; without one it is inert, and ignores every order.
class CharacterControllerNavigator : public Navigator {
public:
    /// The obstacle carves only at or below this measured speed.
    static constexpr float CarveSpeedThreshold = 0.001f;
    /// Of a longer path only the first corners are kept.
    static constexpr int MaxCorners = 16;

    using Navigator::LookAt;
    using Navigator::MoveTo;

    /// The facing that is steered; the transform takes it, smoothly or at once, in the next movement step.
    engine::Quaternion Rotation() const override { return _rotation; }
    void SetRotation(engine::Quaternion rotation) override { _rotation = rotation; }
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze) { _freezeRotation = freeze; }
    bool Carve() const override { return _carve; }
    void SetCarve(bool carve) override;
    NavigatorSize Size() const override { return _size; }
    /// The controller keeps the dimensions that it got at creation.
    void SetSize(NavigatorSize size) override;
    bool IsFlying() const override { return _isFlying; }
    void SetIsFlying(bool isFlying) override { _isFlying = isFlying; }
    float MoveSpeed() const override { return _moveSpeed; }
    void SetMoveSpeed(float speed) override { _moveSpeed = speed; }
    float TurnSpeed() const override { return _turnSpeed; }
    void SetTurnSpeed(float speed) override { _turnSpeed = speed; }
    /// The share of its speed, from 0 to 1, that a character loses while it faces away from where it is going.
    float SpeedAngularMalusWeight() const { return _speedAngularMalusWeight; }
    void SetSpeedAngularMalusWeight(float weight) { _speedAngularMalusWeight = engine::Clamp01(weight); }
    float SmoothRotationTime() const override { return _smoothRotationTime; }
    void SetSmoothRotationTime(float seconds) override { _smoothRotationTime = seconds; }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    float GravityMultiplier() const { return _gravityMultiplier; }
    void SetGravityMultiplier(float multiplier) { _gravityMultiplier = multiplier; }
    bool UsesPathfinding() const { return _usesPathfindingInternal; }
    void SetUsesPathfinding(bool usesPathfinding);
    bool UsesUnstucking() const override { return _usesUnstucking; }
    void SetUsesUnstucking(bool usesUnstucking) override;
    bool ForceHoldPosition() const override { return _forceHoldPosition; }
    void SetForceHoldPosition(bool hold) override { _forceHoldPosition = hold; }
    engine::Vector3 Motion() const override { return _motion; }
    void SetMotion(engine::Vector3 motion) override { _motion = motion; }

    engine::Vector3 TargetPosition() const override;
    /// The character only turns.
    bool HoldPosition() const { return _holdPositionInternal || ForceHoldPosition(); }
    bool IsUpdatingMove() const override { return _isUpdatingMove; }
    bool IsUnstucking() const override { return _isUnstucking; }
    bool IsMoving() const override { return IsUpdatingMove() && !HoldPosition(); }
    bool IsTurning() const override { return IsUpdatingMove() && _isTurningInternal; }
    bool IsGrounded() const override;
    engine::Vector3 ActualMotion() const override { return _actualMotion; }
    float ActualSpeed() const override { return _actualSpeed; }
    engine::Vector3 GetPredictedPosition(float time) const override;

    /// The point that the character steers at.
    engine::Vector3 NextMoveCorner() const;
    /// Of the rest of the path, on the ground plane.
    float PathLength() const;
    engine::NavPathStatus PathStatus() const { return _navMeshPath.Status; }
    /// The corners still ahead. An off-mesh link can make it negative.
    int PathCornerCount() const;
    /// The link whose volume the character is in, if any.
    NavigationOffMeshLink* GetOffMeshLink() const;

    void MoveTo(engine::Transform& target, bool usesPathfinding) override;
    void LookAt(engine::Transform& target, bool autoStop) override;
    /// Lands on the nearest point of the mesh.
    void WarpTo(engine::Vector3 targetPosition, engine::Quaternion targetRotation) override;
    void Stop() override;
    void DepenetrateCharacter() override;

    static void Describe(engine::TypeBuilder<CharacterControllerNavigator>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Navigation;
    friend class NavigationOffMeshLink;

    enum class StepOutcome { Underway, Reached, Faced };

    struct StepResult {
        StepOutcome Outcome;
        float LeftOver = 0.0f;  // the share of the frame's step that remains for the next point
    };

    void SetUpController();
    void CreateObstacle();
    void SetCarving(bool isCarving);
    void SetActualSpeed(float speed);
    void SetIsUnstucking(bool isUnstucking);

    void UpdateMove();
    StepResult MoveOneStep(engine::Vector3 targetPosition, float stepRatio);
    bool TurnTowards(engine::Vector3 flatOffset);
    void UpdatePosition();
    float UpdateFall();
    void UpdateRotation();

    bool IsHeadingForCorner() const;
    std::span<const engine::Vector3> RemainingCorners() const;
    engine::Vector3 PointAlongPath(float distance) const;
    void UpdatePathfinding();
    void EvaluatePathfinding();
    void DetectStuck();
    void ResetProgressCheck();
    engine::Routine Depenetrate(engine::Vector3 targetPoint);

    NavigatorSize _size = NavigatorSize::Small;
    bool _isFlying = false;
    float _moveSpeed = 5.0f;
    float _turnSpeed = 3600.0f;
    bool _useGravity = true;
    float _gravityMultiplier = 2.0f;
    float _maxFallingSpeed = 20.0f;
    float _smoothRotationTime = 0.0f;
    bool _carve = false;

    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::NavObstacle> _navMeshObstacle;  // on an object of its own, which does not follow the character
    bool _hasNoCharacterController = false;

    // The running order.
    engine::Ref<engine::Transform> _target;
    bool _isUpdatingMove = false;
    bool _autoStop = false;
    bool _holdPositionInternal = false;
    bool _forceHoldPosition = false;

    // Movement.
    engine::Vector3 _motion = engine::Vectors::Zero;
    engine::Vector3 _actualMotion = engine::Vectors::Zero;
    engine::Quaternion _rotation = engine::NoRotation;
    float _gravitySpeed = 0.0f;  // positive downwards
    float _actualSpeed = 0.0f;
    float _smoothSpeedVelocity = 0.0f;
    float _smoothRotationVelocity = 0.0f;
    float _speedAngularMalusWeight = 1.0f;
    bool _freezeRotation = false;
    bool _isTurningInternal = false;
    bool _warped = false;

    // The path.
    bool _usesPathfindingInternal = false;
    float _pathfindingUpdateTimeLeft = -engine::Infinity;
    engine::NavPath _navMeshPath;
    std::array<engine::Vector3, MaxCorners> _navMeshPathCorner{};
    int _navMeshPathCornerCount = 0;
    int _navMeshPathCornerIndex = 1;
    engine::Ref<NavigationOffMeshLink> _offMeshLink;

    // The last progress check.
    bool _usesUnstucking = false;
    bool _isUnstucking = false;
    engine::Vector3 _stuckPosition = engine::Vectors::Zero;
    engine::Quaternion _stuckRotation = engine::NoRotation;
    float _stuckTime = 0.0f;
};

}  // namespace library
