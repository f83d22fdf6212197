/*
 * Satisfies the navigator interface with plain fields and empty bodies, so code that configures or
 * commands a navigator runs against it unchanged. Each setter stores a value that its getter hands
 * back, and nothing else in the class reads it. Orders leave no trace in these fields, so the
 * state queries answer the same before and after a MoveTo. The creation and destruction steps are
 * inherited, which means the internal move target of the base class exists here too.
 */
#pragma once

#include "library/navigation/navigator.h"

namespace library {

/// The navigator of a character that never walks: it stores what it is given and ignores every order.
class DummyNavigator : public Navigator {
public:
    using Navigator::LookAt;
    using Navigator::MoveTo;

    NavigatorSize Size() const override { return _size; }
    void SetSize(NavigatorSize size) override { _size = size; }
    bool IsFlying() const override { return _isFlying; }
    void SetIsFlying(bool isFlying) override { _isFlying = isFlying; }
    float MoveSpeed() const override { return _moveSpeed; }
    void SetMoveSpeed(float speed) override { _moveSpeed = speed; }
    float TurnSpeed() const override { return _turnSpeed; }
    void SetTurnSpeed(float speed) override { _turnSpeed = speed; }
    float SmoothRotationTime() const override { return _smoothRotationTime; }
    void SetSmoothRotationTime(float seconds) override { _smoothRotationTime = seconds; }
    bool UsesUnstucking() const override { return _usesUnstucking; }
    void SetUsesUnstucking(bool usesUnstucking) override { _usesUnstucking = usesUnstucking; }
    bool ForceHoldPosition() const override { return _forceHoldPosition; }
    void SetForceHoldPosition(bool hold) override { _forceHoldPosition = hold; }
    engine::Vector3 Motion() const override { return _motion; }
    void SetMotion(engine::Vector3 motion) override { _motion = motion; }

    // Stays at the world origin whatever was ordered, so it can't be read as "no target": for a
    // character at (3, 0, 4) it looks like a target 5 units away.
    engine::Vector3 TargetPosition() const override { return engine::Vectors::Zero; }
    bool IsUpdatingMove() const override { return false; }
    bool IsUnstucking() const override { return false; }
    bool IsMoving() const override { return false; }
    bool IsTurning() const override { return false; }
    float ActualSpeed() const override { return 0.0f; }
    // Without movement the prediction for any time is the present position.
    engine::Vector3 GetPredictedPosition(float /*time*/) const override { return PositionCenter(); }

    // Overriding this form would hide the base class's overloads that take a position, hence the
    // using declarations above. Those overloads still move the internal target before they end up
    // here.
    void MoveTo(engine::Transform& /*target*/, bool /*usesPathfinding*/) override {}
    void LookAt(engine::Transform& /*target*/, bool /*autoStop*/) override {}
    void WarpTo(engine::Vector3 /*targetPosition*/, engine::Quaternion /*targetRotation*/) override {}
    void Stop() override {}
    void DepenetrateCharacter() override {}

private:
    engine::Vector3 _motion = engine::Vectors::Zero;
    float _moveSpeed = 0.0f;
    float _turnSpeed = 0.0f;
    float _smoothRotationTime = 0.0f;
    NavigatorSize _size = NavigatorSize::Small;
    bool _isFlying = false;
    bool _usesUnstucking = false;
    bool _forceHoldPosition = false;
};

}  // namespace library
