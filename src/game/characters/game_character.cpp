/*
 * Drives a character from stick input, picks the interactable it deals with and keeps it facing a
 * strafing target. Move hands the navigator an aim point and a speed. RegisterInteractable and
 * UnregisterInteractable maintain the candidates, OnFrame chooses among them by priority, angle
 * and distance, and each change goes through SetCurrentInteractable, which ends one interaction
 * before it begins the next. OnLateFrame then applies or undoes strafing. All of this shares one
 * navigator: its position and target give the facing for the choice, and strafing sets its
 * rotation.
 */
#include "game/characters/game_character.h"

#include "battle/animations/character_animation.h"
#include "battle/animator_hash.h"
#include "engine/animation/animator.h"
#include "engine/core/error.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "game/characters/action_range.h"
#include "game/interactable/interactable.h"
#include "library/navigation/character_controller_navigator.h"

#include <algorithm>
#include <limits>

namespace game {

using namespace engine;

namespace {

/// Above this a stick's magnitude counts as full.
constexpr float FullMagnitude = 0.999f;
// Compared with a squared length, so it stands for a distance of 0.00001 units.
constexpr float SqrSamePlace = 1e-10f;

// The result's y holds the world z; height is dropped.
Vector2 Flat(Vector3 v)
{
    return {v.x, v.z};
}

float SqrDistanceXZ(Vector3 a, Vector3 b)
{
    return SqrLength(Flat(a) - Flat(b));
}

}  // namespace

void GameCharacter::Describe(TypeBuilder<GameCharacter>& type)
{
    type.Field("_actionRange", &GameCharacter::_actionRange);
    type.Field("_joystickMagnitudeToSpeedRamp", &GameCharacter::_joystickMagnitudeToSpeedRamp);
    type.Method("SetStrafingTarget", &GameCharacter::SetStrafingTarget);
    type.Method("SetMovementSpeedMultiplier", &GameCharacter::SetMovementSpeedMultiplier);
    type.Method("SetCurrentInteractableLocked", &GameCharacter::SetCurrentInteractableLocked);
}

ActionRange* GameCharacter::GetActionRange() const
{
    return _actionRange.Get();
}

library::CharacterControllerNavigator& GameCharacter::GetNavigator() const
{
    return _navigator.Get(GetObject());
}

void GameCharacter::SetMovementSpeedMultiplier(float multiplier)
{
    // A multiplier of 0.5 gives a speed of 3, and 1.5 is cut to 1 and gives 6.
    _movementSpeedMultiplier = Clamp01(multiplier);
    GetNavigator().SetMoveSpeed(_movementSpeedMultiplier * FullMoveSpeed);
}

void GameCharacter::OnCreate()
{
    // Deliberately not normalised: only its direction is ever used.
    _lastDirection = Flat(GetTransform().Forward());
}

void GameCharacter::OnFirstFrame()
{
    _characterAnimation = GetComponentInChildren<battle::CharacterAnimation>();
    if (!_characterAnimation || !_characterAnimation->GetAnimator())
        Fail("{}: a GameCharacter needs a CharacterAnimation with an Animator on its object or an active child",
             GetObject().Path());
}

void GameCharacter::Move(Vector3 direction)
{
    float magnitude = Length(direction);
    if (magnitude > FullMagnitude)
        magnitude = 1.0f;
    library::CharacterControllerNavigator& navigator = GetNavigator();
    // The aim scales with the stick: at a magnitude of 0.5 it lies 1 unit ahead of the centre, at
    // full deflection 2.
    const Vector3 aim = navigator.PositionCenter() + direction * AimDistance;
    if (magnitude < WalkingMagnitude) {
        navigator.LookAt(aim, true);
        return;
    }
    // The speed is set before the move starts. Turning in place returns earlier and leaves the
    // last multiplier as it was.
    SetMovementSpeedMultiplier(_joystickMagnitudeToSpeedRamp.Evaluate(magnitude));
    navigator.MoveTo(aim, false);
}

// Interactables.

void GameCharacter::SetCurrentInteractable(Interactable* interactable)
{
    // A destroyed interactable counts as none.
    Interactable* current = CurrentInteractable();
    // An unchanged choice returns here, so setting the same one again neither restarts the
    // interaction nor clears the lock.
    if (interactable == current)
        return;
    if (current)
        current->OnEndInteract(*this);
    // Stored between the two calls: OnEndInteract still sees the old one as current,
    // OnBeginInteract already sees the new one.
    _currentInteractable = interactable;
    if (interactable)
        interactable->OnBeginInteract(*this);
    // Cleared after the callbacks, so a lock set inside OnBeginInteract does not outlast this
    // call.
    _isCurrentInteractableLocked = false;
}

void GameCharacter::RegisterInteractable(Interactable& interactable)
{
    // There is no duplicate test: one registered twice is listed twice, and each unregistering
    // takes out one entry.
    _interactables.emplace_back(interactable);
    if (_interactables.size() == 1) {
        SetCurrentInteractable(&interactable);
        return;
    }
    // An equal priority keeps the current one; with none the next frame's choice decides.
    const Interactable* current = CurrentInteractable();
    if (current && current->Priority() < interactable.Priority())
        SetCurrentInteractable(&interactable);
}

void GameCharacter::UnregisterInteractable(Interactable& interactable)
{
    const auto listed = std::ranges::find(_interactables, Ref(interactable));
    if (listed != _interactables.end())
        _interactables.erase(listed);
    if (_currentInteractable != &interactable)
        return;
    // Runs even under a lock, and clears it. The removed one is still current at this point, so it
    // gets its OnEndInteract.
    SetCurrentInteractable(SuccessorOf(interactable));
}

/// Of the highest priority, the one nearest to where the removed one stands.
Interactable* GameCharacter::SuccessorOf(const Interactable& removed) const
{
    const Vector3 place = removed.GetTransform().Position();
    Interactable* choice = nullptr;
    int bestPriority = std::numeric_limits<int>::min();
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<Interactable>& entry : _interactables) {
        Interactable* candidate = entry.Get();
        if (!candidate)
            continue;
        const int priority = candidate->Priority();
        const float distance = SqrDistanceXZ(candidate->GetTransform().Position(), place);
        // Priority comes first: 2 at five units beats 1 at two units. Distance, compared squared,
        // only settles equal priorities, and on a full tie the earlier registered one stays.
        // Unlike ChooseInteractable, this makes no angle test.
        if (priority > bestPriority || (priority == bestPriority && distance < bestDistance)) {
            choice = candidate;
            bestPriority = priority;
            bestDistance = distance;
        }
    }
    return choice;
}

void GameCharacter::OnFrame()
{
    if (_isCurrentInteractableLocked)
        return;
    // The choice may be null, which ends the current interaction although its interactable is
    // still registered.
    SetCurrentInteractable(ChooseInteractable());
}

/// Where the navigator is heading, or the last such direction while it heads nowhere.
Vector2 GameCharacter::FacingDirection()
{
    const library::CharacterControllerNavigator& navigator = GetNavigator();
    const Vector2 position = Flat(navigator.PositionCenter());
    const Vector2 target = Flat(navigator.TargetPosition());
    // Two points this close give no usable direction, so the last one is kept.
    if (SqrLength(target - position) >= SqrSamePlace)
        _lastDirection = Normalized(target - position);
    return _lastDirection;
}

// Within the highest priority that is in reach, the one most nearly ahead and nearest, with twice the weight on the
// angle. Only an interactable that passes its angle test raises the priority bar: one behind the character does not
// hold back those in front of it, whatever the order of registration.
Interactable* GameCharacter::ChooseInteractable()
{
    const Vector3 position = GetNavigator().PositionCenter();
    const Vector2 facing = FacingDirection();

    Interactable* choice = nullptr;
    float bestScore = -Infinity;
    // Wider than int, so that it starts below even the lowest int priority.
    long long priorityBar = std::numeric_limits<long long>::min();
    for (const Ref<Interactable>& entry : _interactables) {
        Interactable* candidate = entry.Get();
        if (!candidate || candidate->Priority() < priorityBar)
            continue;
        const Vector3 candidatePosition = candidate->GetTransform().Position();
        const float angle = Angle(facing, Flat(candidatePosition) - Flat(position));
        const float halfAngle = candidate->MaxAngle() / 2.0f;
        if (angle > halfAngle)
            continue;
        if (candidate->Priority() > priorityBar) {
            priorityBar = candidate->Priority();
            // Scores count only within one priority: a candidate of priority 2 scoring -5 must
            // still replace one of priority 1 scoring 1.
            bestScore = -Infinity;
        }
        // The weight is 0 at the edge of the allowed angle and 1 at an angle of 1. With a half
        // angle of 45, an angle of 23 gives (23 - 45) / (1 - 45) = 0.5; at a distance of 2 units
        // the score is then 2 * 0.5 + (1 - 4) = -2. Scores can be negative, which is why the best
        // one starts at minus infinity.
        const float angleWeight = InverseLerp(halfAngle, 1.0f, angle);
        const float score = 2.0f * angleWeight + (1.0f - SqrDistanceXZ(candidatePosition, position));
        if (score > bestScore) {
            choice = candidate;
            bestScore = score;
        }
    }
    return choice;
}

// Strafing.

void GameCharacter::SetStrafingTarget(Transform* target)
{
    // A destroyed target counts as none, the stored one as well as the new one.
    target = Ref(target).Get();
    Transform* current = StrafingTarget();
    if (target == current)
        return;
    // Read before the target is replaced. The zero is never looked at: with neither an old nor a
    // new target the method has already returned.
    const Vector3 formerPlace = current ? current->Position() : Vectors::Zero;
    _strafingTarget = target;
    if (!target)
        GetNavigator().LookAt(formerPlace, true);
}

void GameCharacter::OnLateFrame()
{
    // A target destroyed meanwhile is dropped without the turn that clearing it would make.
    if (_strafingTarget.HasValue() && !_strafingTarget.Value())
        _strafingTarget = {};
    // Without a target the reset runs in every late frame, so a rotation freeze or malus weight
    // set on the navigator elsewhere is overwritten here.
    if (Transform* target = StrafingTarget())
        UpdateStrafing(*target);
    else
        StopStrafing();
}

void GameCharacter::UpdateStrafing(Transform& target)
{
    library::CharacterControllerNavigator& navigator = GetNavigator();
    Vector3 toTarget = target.Position() - GetTransform().Position();
    // Levelled, so that a higher or lower target does not tilt the character.
    toTarget.y = 0.0f;
    const Quaternion facing = LookRotation(toTarget, Vectors::Up);

    Animator* animator = _characterAnimation ? _characterAnimation->GetAnimator() : nullptr;
    if (animator)
        animator->SetLayerWeight(StrafingLayer, 1.0f);
    navigator.SetRotation(facing);
    navigator.SetFreezeRotation(true);
    navigator.SetSpeedAngularMalusWeight(StrafingAngularMalusWeight);
    // While standing it still faces the target, but the animator's direction values and the
    // smoothing keep their last state.
    if (!navigator.IsMoving())
        return;

    // Turns world motion into the character's own frame: straight towards the target gives (0, 0,
    // 1), straight away from it (0, 0, -1).
    const Vector3 travel = Inverse(facing) * Normalized(navigator.ActualMotion());
    // The velocity field carries the smoothing from frame to frame, so it must be reset together
    // with the direction.
    _currentStrafingDirection = SmoothDamp(_currentStrafingDirection, travel, _smoothStrafingDirectionVelocity,
                                           StrafingSmoothTime, Infinity, Time::Delta());
    if (animator) {
        animator->SetFloat(battle::AnimatorHash::StrafingX, _currentStrafingDirection.x);
        animator->SetFloat(battle::AnimatorHash::StrafingZ, _currentStrafingDirection.z);
    }
}

void GameCharacter::StopStrafing()
{
    if (_characterAnimation)
        if (Animator* animator = _characterAnimation->GetAnimator())
            animator->SetLayerWeight(StrafingLayer, 0.0f);
    library::CharacterControllerNavigator& navigator = GetNavigator();
    navigator.SetFreezeRotation(false);
    navigator.SetSpeedAngularMalusWeight(1.0f);
    // Zeroed so that the next strafe blends in from rest and not from the direction of the last
    // one.
    _currentStrafingDirection = Vectors::Zero;
    _smoothStrafingDirectionVelocity = Vectors::Zero;
}

battle::CharacterAnimation* GameCharacter::GetCharacterAnimation() const
{
    return _characterAnimation.Get();
}

Interactable* GameCharacter::CurrentInteractable() const
{
    return _currentInteractable.Get();
}

}  // namespace game
