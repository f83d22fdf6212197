/*
 * Adapts the navigator interface to an agent component that does the path following itself. State
 * is split: move speed, turn speed and the area mask live in the agent, while the target, the hold
 * flag and the measured speed live here. Orders write the target and the flag, and the frame step
 * turns them into a destination. The members that go through the agent reference need OnCreate to
 * have run first.
 */
#pragma once

#include "library/navigation/navigator.h"

#include <optional>

namespace engine {
// A forward declaration is enough because the header only names the agent inside a Ref; the source
// file includes the full type.
class NavAgent;
}

namespace library {

/// Hands its orders to the navigation agent on its object, and measures how fast that moves the character.
///
/// It keeps itself and the agent disabled until there is a mesh. It never reports an order in progress, and only stores
/// the size, the rotation smoothing, the hold and the outside motion.
class NavMeshAgentNavigator : public Navigator {
public:
    using Navigator::LookAt;
    using Navigator::MoveTo;

    NavigatorSize Size() const override { return _size; }
    void SetSize(NavigatorSize size) override { _size = size; }
    bool IsFlying() const override { return _isFlying; }
    void SetIsFlying(bool isFlying) override;
    float MoveSpeed() const override;
    void SetMoveSpeed(float speed) override;
    float TurnSpeed() const override;
    void SetTurnSpeed(float speed) override;
    float SmoothRotationTime() const override { return _smoothRotationTime; }
    void SetSmoothRotationTime(float seconds) override { _smoothRotationTime = seconds; }
    bool UsesUnstucking() const override { return _usesUnstucking; }
    void SetUsesUnstucking(bool usesUnstucking) override { _usesUnstucking = usesUnstucking; }
    bool ForceHoldPosition() const override { return _forceHoldPosition; }
    void SetForceHoldPosition(bool hold) override { _forceHoldPosition = hold; }
    engine::Vector3 Motion() const override { return _motion; }
    void SetMotion(engine::Vector3 motion) override { _motion = motion; }

    engine::Vector3 TargetPosition() const override;
    // Constant, so a caller that waits for a move to finish has to watch IsMoving or the distance
    // to the target instead.
    bool IsUpdatingMove() const override { return false; }
    bool IsUnstucking() const override { return false; }
    bool IsMoving() const override;
    bool IsTurning() const override { return false; }
    // Measured from the change of position per frame, not the configured MoveSpeed: a blocked
    // character drops towards 0 while MoveSpeed stays the same.
    float ActualSpeed() const override { return _actualSpeed; }
    engine::Vector3 GetPredictedPosition(float /*time*/) const override { return PositionCenter(); }

    void MoveTo(engine::Transform& target, bool usesPathfinding) override;
    void LookAt(engine::Transform& target, bool autoStop) override;
    void WarpTo(engine::Vector3 targetPosition, engine::Quaternion targetRotation) override;
    void Stop() override;
    void DepenetrateCharacter() override {}

    static void Describe(engine::TypeBuilder<NavMeshAgentNavigator>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    static engine::Routine EnableWhenReady(engine::Ref<NavMeshAgentNavigator> navigator);

    engine::Ref<engine::NavAgent> _navMeshAgent;
    // Set by MoveTo and by LookAt alike; _isHoldingPosition tells which of them gave it. Stop
    // empties it.
    engine::Ref<engine::Transform> _target;
    // Empty until the first frame after enabling, which tells "not measured yet" apart from a
    // character standing at the origin.
    std::optional<engine::Vector3> _previousPosition;
    engine::Vector3 _motion = engine::Vectors::Zero;
    float _actualSpeed = 0.0f;
    // Carried from frame to frame by SmoothDamp, which both reads and updates it. Nothing else
    // should write to it during smoothing.
    float _smoothSpeedVelocity = 0.0f;
    float _smoothRotationTime = 0.0f;
    NavigatorSize _size = NavigatorSize::Small;
    bool _isFlying = false;
    // True after LookAt and false after MoveTo. It is separate from _forceHoldPosition, which is
    // merely stored for callers.
    bool _isHoldingPosition = false;
    bool _usesUnstucking = false;
    bool _forceHoldPosition = false;
};

}  // namespace library
