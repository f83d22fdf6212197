#pragma once

#include "engine/math/curve.h"
#include "engine/scene/component.h"
#include "library/utils/get_or_add.h"
#include "library/utils/nullable.h"

#include <span>
#include <vector>

namespace battle {
class CharacterAnimation;
}

namespace library {
class CharacterControllerNavigator;
}

namespace game {

class ActionRange;
class Interactable;

/// The player character of the base-builder layer, walked and turned by the character-controller navigator on its
/// object.
///
/// Its movement input calls Move each frame while the stick gives a direction. Each frame it chooses its current
/// interactable among those whose trigger it stands in; late in each frame, while it has a strafing target, it keeps
/// facing that and feeds its direction of travel, seen from there, to the animator's strafing layer.
class GameCharacter final : public engine::Component {
public:
    /// The navigator's speed, in units a second, at a speed multiplier of 1.
    static constexpr float FullMoveSpeed = 6.0f;
    /// Below this stick magnitude the character turns in place.
    static constexpr float WalkingMagnitude = 0.2f;
    /// How far ahead of the character a full deflection aims.
    static constexpr float AimDistance = 2.0f;
    /// The animator layer that blends in the strafing clips.
    static constexpr int StrafingLayer = 1;
    static constexpr float StrafingSmoothTime = 0.1f;  // seconds
    /// Of the usual slowing for moving away from the facing, while strafing.
    static constexpr float StrafingAngularMalusWeight = 0.25f;

    /// Only handed out: the character does nothing with it itself. Null when it has none.
    ActionRange* GetActionRange() const;
    /// Looked up, or added, on the first call.
    library::CharacterControllerNavigator& GetNavigator() const;
    /// Found before the first frame, on this object or an active descendant.
    battle::CharacterAnimation* GetCharacterAnimation() const;

    /// In order of registration.
    std::span<const engine::Ref<Interactable>> Interactables() const { return _interactables; }
    /// Null when there is none, or when it has been destroyed.
    Interactable* CurrentInteractable() const;
    /// While set, the frame's choice of the current interactable is skipped. Every change of it clears the lock.
    bool IsCurrentInteractableLocked() const { return _isCurrentInteractableLocked; }
    void SetCurrentInteractableLocked(bool locked) { _isCurrentInteractableLocked = locked; }

    /// Null when there is none, or when it has been destroyed.
    engine::Transform* StrafingTarget() const { return _strafingTarget.Value().Get(); }
    /// Clearing it turns the character towards where the target was.
    void SetStrafingTarget(engine::Transform* target);

    float MovementSpeedMultiplier() const { return _movementSpeedMultiplier; }
    /// Clamped to [0, 1], and passed on to the navigator's speed.
    void SetMovementSpeedMultiplier(float multiplier);

    /// One frame of stick input: a ground-plane world direction whose length, at most 1, is the stick's magnitude.
    void Move(engine::Vector3 direction);

    /// For interactables whose trigger this character enters and leaves, and for one that is switched off.
    void RegisterInteractable(Interactable& interactable);
    void UnregisterInteractable(Interactable& interactable);

    static void Describe(engine::TypeBuilder<GameCharacter>& type);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    void SetCurrentInteractable(Interactable* interactable);
    Interactable* ChooseInteractable();
    Interactable* SuccessorOf(const Interactable& removed) const;
    engine::Vector2 FacingDirection();
    void UpdateStrafing(engine::Transform& target);
    void StopStrafing();

    engine::Ref<ActionRange> _actionRange;
    /// From the stick's magnitude (0 to 1) to the speed multiplier.
    engine::Curve _joystickMagnitudeToSpeedRamp = engine::Curve::Constant(1.0f);
    library::GetOrAdd<library::CharacterControllerNavigator> _navigator;
    engine::Ref<battle::CharacterAnimation> _characterAnimation;

    std::vector<engine::Ref<Interactable>> _interactables;
    engine::Ref<Interactable> _currentInteractable;
    bool _isCurrentInteractableLocked = false;

    library::Nullable<engine::Transform> _strafingTarget;
    engine::Vector3 _currentStrafingDirection{0.0f};
    engine::Vector3 _smoothStrafingDirectionVelocity{0.0f};
    engine::Vector2 _lastDirection{0.0f, 1.0f};  // on the ground plane, x and z
    float _movementSpeedMultiplier = 1.0f;
};

}  // namespace game
