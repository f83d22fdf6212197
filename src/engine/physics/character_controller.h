#pragma once

#include "engine/physics/collider.h"

namespace engine {

/// What a character controller ran into during a move.
struct ControllerHit {
    Ref<engine::Collider> Collider;
    Vector3 Point;
    Vector3 Normal;           ///< From the other collider towards the character.
    Vector3 MoveDirection;    ///< A unit vector.
    float MoveLength = 0.0f;  ///< Of the whole move that was asked for.
};

/// An upright capsule that its owner moves by hand, and that slides along whatever solid its layer touches.
///
/// It keeps a gap of the skin width to everything, so it rests with the capsule's lower tip that far above the ground.
/// The defaults put the object's origin at the feet.
class CharacterController final : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { Reshape(_center, center); }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { Reshape(_radius, radius); }
    float Height() const { return _height; }
    void SetHeight(float height) { Reshape(_height, height); }
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width) { _skinWidth = width; }
    /// The steepest ground that it walks up, in degrees.
    float SlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
    /// The highest ledge that it steps onto.
    float StepOffset() const { return _stepOffset; }
    void SetStepOffset(float height) { _stepOffset = height; }
    /// Whether a move first pushes the character out of what it stands in.
    bool UsesOverlapRecovery() const { return _usesOverlapRecovery; }
    void SetOverlapRecovery(bool uses) { _usesOverlapRecovery = uses; }

    /// Moves the transform from where it now is, then sends OnControllerHit to the object's components. Does nothing
    /// while the controller is disabled or inactive.
    void Move(Vector3 motion);
    /// The last move ended on something below.
    bool IsGrounded() const { return _isGrounded; }

    static void Describe(TypeBuilder<CharacterController>& type);

private:
    void BuildShape(ConvexShape& shape) const override;

    Vector3 _center = Vectors::Up;
    float _radius = 0.45f;
    float _height = 1.9f;
    float _skinWidth = 0.05f;
    float _slopeLimit = 45.0f;
    float _stepOffset = 0.3f;
    bool _usesOverlapRecovery = true;
    bool _isGrounded = false;
};

}  // namespace engine
