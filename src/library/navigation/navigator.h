#pragma once

#include "engine/scene/component.h"
#include "library/navigation/character_animation_movable.h"
#include "library/navigation/navigator_size.h"

namespace library {

/// Moves and turns one character, on whose object it sits. Battle code gives it orders and never moves a transform.
class Navigator : public engine::Component, public ICharacterAnimationMovable {
public:
    /// IsUnstucking has changed, either way.
    engine::Event<Navigator&> Unstucking;
    /// A path has been evaluated, even if it equals the last.
    engine::Event<Navigator&> PathChanged;

    /// The transform's own position, with no offset towards a collider's centre.
    engine::Vector3 PositionCenter() const { return GetTransform().Position(); }
    void SetPositionCenter(engine::Vector3 position) { GetTransform().SetPosition(position); }
    engine::Vector3 GetDirection() const { return Rotation() * engine::Vectors::Forward; }
    /// Faces along the ground-plane part of `direction`. A vector of almost no length changes nothing.
    void SetDirection(engine::Vector3 direction);
    virtual engine::Quaternion Rotation() const { return GetTransform().Rotation(); }
    virtual void SetRotation(engine::Quaternion rotation) { GetTransform().SetRotation(rotation); }

    /// What slow ground costs in this character's paths.
    float SlowCost() const { return _slowCost; }
    void SetSlowCost(float cost) { _slowCost = cost; }
    /// Whether the standing character cuts its footprint out of the mesh, so that others go round it.
    virtual bool Carve() const { return false; }
    virtual void SetCarve(bool /*carve*/) {}
    virtual NavigatorSize Size() const = 0;
    virtual void SetSize(NavigatorSize size) = 0;
    virtual bool IsFlying() const = 0;
    virtual void SetIsFlying(bool isFlying) = 0;
    /// Units a second.
    virtual void SetMoveSpeed(float speed) = 0;
    /// Degrees a second.
    virtual float TurnSpeed() const = 0;
    virtual void SetTurnSpeed(float speed) = 0;
    virtual float SmoothRotationTime() const = 0;
    virtual void SetSmoothRotationTime(float seconds) = 0;
    /// Whether the navigator watches for its character being blocked.
    virtual bool UsesUnstucking() const = 0;
    virtual void SetUsesUnstucking(bool usesUnstucking) = 0;
    /// An outside request that the character stay where it stands.
    virtual bool ForceHoldPosition() const = 0;
    virtual void SetForceHoldPosition(bool hold) = 0;
    /// A displacement from outside, such as a push, that is added to the next movement step.
    virtual engine::Vector3 Motion() const = 0;
    virtual void SetMotion(engine::Vector3 motion) = 0;

    /// The point that the character heads for or faces.
    virtual engine::Vector3 TargetPosition() const = 0;
    /// A move or look order is in progress.
    virtual bool IsUpdatingMove() const = 0;
    virtual bool IsUnstucking() const = 0;
    bool IsGrounded() const override { return true; }
    /// The displacement that the last movement step asked for.
    virtual engine::Vector3 ActualMotion() const { return Motion(); }
    /// As measured, in units a second.
    virtual float ActualSpeed() const = 0;
    /// Where the character is expected to be `time` seconds from now.
    virtual engine::Vector3 GetPredictedPosition(float time) const = 0;

    /// Follows the target as it moves.
    virtual void MoveTo(engine::Transform& target, bool usesPathfinding) = 0;
    /// With `autoStop` the order ends once the character faces the target.
    virtual void LookAt(engine::Transform& target, bool autoStop) = 0;
    // The point forms share one internal target, so a look at a point also redirects a move to a point.
    void MoveTo(engine::Vector3 position, bool usesPathfinding);
    void LookAt(engine::Vector3 targetPosition, bool autoStop);
    virtual void WarpTo(engine::Vector3 targetPosition, engine::Quaternion targetRotation) = 0;
    virtual void Stop() = 0;
    /// Brings a character that stands off the mesh back onto it.
    virtual void DepenetrateCharacter() = 0;

protected:
    Navigator() = default;

    void OnCreate() override;
    void OnDestroy() override;

    void RaiseUnstucking() { Unstucking.Raise(*this); }
    void RaisePathChanged() { PathChanged.Raise(*this); }

private:
    engine::Ref<engine::Transform> _targetInternal;
    float _slowCost = 1.0f;
};

}  // namespace library
