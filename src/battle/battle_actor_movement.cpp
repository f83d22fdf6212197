/*
 * Turns orders to walk, look and stop into calls on the navigator, and keeps the actor's state in
 * step with them. Points and transforms go through the same two templates. A walk that is not
 * allowed becomes an order to look, and a look order first ends a walk in progress. Movement speed
 * and the cost of slow ground are handed to the navigator here as well.
 */
#include "battle/actions/battle_action.h"
#include "battle/battle_actor.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

namespace {

constexpr float MinTurnAngle = 1.0f;  // degrees
/// Slow ground costs as much as any other at an amphibian intensity of 0.4.
constexpr float BaseAmphibianIntensity = 0.6f;

Vector3 PositionOf(Vector3 point)
{
    return point;
}

Vector3 PositionOf(const Transform& target)
{
    return target.Position();
}

}  // namespace

// These two test IsAlive themselves, because a control scope makes even the dead controllable.

bool BattleActor::CanWalk() const
{
    // The action is read only after the test that one is running, so the order of the two
    // conditions matters.
    return IsAlive() && IsControllable() && !Stats().IsRooted() &&
           !(IsExecutingOrRecoveringAction() && _currentAction->ConstraintPosition());
}

bool BattleActor::CanLookAt() const
{
    return IsAlive() && IsControllable() && !(IsExecutingOrRecoveringAction() && _currentAction->ConstraintRotation());
}

template <class Target>
bool BattleActor::OrderMove(Target& target, bool usesPathfinding)
{
    // Must come before CanWalk: the action may be what holds the actor in place, and ending it
    // lets the walk begin.
    if (IsExecutingOrRecoveringAction() && _currentAction->SelfInterruptionMode() == ActionSelfInterruptionMode::OnMove)
        SelfInterruptAction();
    if (!CanWalk())
        return OrderLook(target, true);

    const auto scope = StatsChanger().Optional();
    // Under a control scope it is the action itself that walks the actor.
    if (IsPreExecutingAction() && _controlAllowed == Allowance::None)
        SetCurrentAction(nullptr);
    GetNavigator().MoveTo(target, usesPathfinding);
    SetState(BattleActorState::Moving);
    return true;
}

template <class Target>
bool BattleActor::OrderLook(Target& target, bool autoStop)
{
    if (!CanLookAt())
        return false;
    // Ends the walk but keeps the current action.
    if (_state == BattleActorState::Moving)
        Stop(false);

    library::Navigator& navigator = GetNavigator();
    // An actor that already faces the target to within a degree does not turn and keeps its state,
    // yet the order counts as carried out.
    if (Angle(navigator.GetDirection(), PositionOf(target) - GetTransform().Position()) >= MinTurnAngle) {
        navigator.LookAt(target, autoStop);
        SetState(BattleActorState::LookingAt);
    }
    return true;
}

bool BattleActor::MoveTo(Vector3 position, bool usesPathfinding)
{
    return OrderMove(position, usesPathfinding);
}

bool BattleActor::MoveTo(Transform& target, bool usesPathfinding)
{
    return OrderMove(target, usesPathfinding);
}

bool BattleActor::LookAt(Vector3 targetPosition, bool autoStop)
{
    return OrderLook(targetPosition, autoStop);
}

bool BattleActor::LookAt(Transform& target, bool autoStop)
{
    return OrderLook(target, autoStop);
}

void BattleActor::Stop(bool interruptAction)
{
    if (!IsAlive() || !IsControllable())
        return;
    if (interruptAction)
        SetCurrentAction(nullptr);
    GetNavigator().Stop();
    // Dropping the action checks for death.
    if (IsAlive())
        SetState(BattleActorState::Waiting);
}

void BattleActor::SetMovementSpeedMultiplier(float multiplier)
{
    // The multiplier can slow the actor but not speed it up. It is stored so that UpdateMoveSpeed
    // can combine it again with a changed stat.
    _movementSpeedMultiplier = Clamp01(multiplier);
    UpdateMoveSpeed();
}

void BattleActor::UpdateMoveSpeed()
{
    GetNavigator().SetMoveSpeed(_movementSpeedMultiplier * Stats().ActualMovementSpeed());
}

void BattleActor::SetAmphibianIntensity(float intensity)
{
    _amphibianIntensity = intensity;
    // The cost falls as the intensity rises: 0 gives about 1.67, and 1.4 gives 0.5.
    GetNavigator().SetSlowCost(1.0f / (intensity + BaseAmphibianIntensity));
}

void BattleActor::NavigationUnstucking(library::Navigator& sender)
{
    if (sender.IsUnstucking())
        Stop(false);
}

}  // namespace battle
