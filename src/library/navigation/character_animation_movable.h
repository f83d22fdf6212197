#pragma once

namespace library {

/// What a character's animation reads every frame about how the character moves.
class ICharacterAnimationMovable {
public:
    virtual float MoveSpeed() const = 0;
    virtual bool IsTurning() const = 0;
    virtual bool IsMoving() const = 0;
    virtual bool IsGrounded() const = 0;

protected:
    ~ICharacterAnimationMovable() = default;
};

}  // namespace library
