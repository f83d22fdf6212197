/*
 * Keeps a navigation agent supplied with the position of the current target and measures the
 * resulting speed. OnCreate fetches the agent, and OnEnable either switches it on or puts the
 * component to sleep until Navigation is enabled. From then on OnFrame resends the destination, so
 * a moving target is followed without new orders. MoveTo, LookAt and Stop mainly change the target
 * and the hold flag that OnFrame reads.
 */
#include "library/navigation/nav_mesh_agent_navigator.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/navigation/nav_agent.h"
#include "engine/tweens/tween.h"
#include "library/navigation/navigation.h"

namespace library {

using namespace engine;

namespace {

constexpr float MovingSpeed = 0.01f;
constexpr float SpeedSmoothTime = 0.01f;
constexpr float LookDuration = 0.5f;

}  // namespace

void NavMeshAgentNavigator::Describe(TypeBuilder<NavMeshAgentNavigator>& type)
{
    type.Requires<NavAgent>();
}

void NavMeshAgentNavigator::SetIsFlying(bool isFlying)
{
    _isFlying = isFlying;
    // The mask must follow the flag, since the agent picks its layer by area and doesn't read
    // _isFlying.
    _navMeshAgent->SetAreaMask(Navigation::AreaMask(isFlying));
}

float NavMeshAgentNavigator::MoveSpeed() const
{
    return _navMeshAgent->Speed();
}

void NavMeshAgentNavigator::SetMoveSpeed(float speed)
{
    _navMeshAgent->SetSpeed(speed);
}

float NavMeshAgentNavigator::TurnSpeed() const
{
    return _navMeshAgent->AngularSpeed();
}

void NavMeshAgentNavigator::SetTurnSpeed(float speed)
{
    _navMeshAgent->SetAngularSpeed(speed);
}

Vector3 NavMeshAgentNavigator::TargetPosition() const
{
    // With no target the distance to the target comes out as zero, not as the distance to some
    // stale point.
    return _target ? _target->Position() : PositionCenter();
}

bool NavMeshAgentNavigator::IsMoving() const
{
    return _actualSpeed > MovingSpeed;
}

void NavMeshAgentNavigator::MoveTo(Transform& target, bool /*usesPathfinding*/)
{
    _target = target;
    _isHoldingPosition = false;
    _navMeshAgent->SetStopped(false);
}

void NavMeshAgentNavigator::LookAt(Transform& target, bool /*autoStop*/)
{
    _target = target;
    // Keeps OnFrame from sending the looked-at target as a destination.
    _isHoldingPosition = true;
    const Vector3 offset = target.Position() - PositionCenter();
    // Dropping y keeps the character upright: an offset of (3, 2, 4) turns it towards (3, 0, 4).
    Tweens::Rotate(GetTransform(), LookRotation({offset.x, 0.0f, offset.z}), LookDuration);
}

void NavMeshAgentNavigator::WarpTo(Vector3 targetPosition, Quaternion targetRotation)
{
    _navMeshAgent->Warp(targetPosition);
    SetRotation(targetRotation);
    // Keeps the jump out of the speed. Otherwise a warp of 50 units in a frame of 0.02 s would be
    // measured as 2500 units per second.
    _previousPosition = targetPosition;
}

void NavMeshAgentNavigator::Stop()
{
    // The agent stays stopped until the next MoveTo; LookAt doesn't release it.
    _navMeshAgent->SetStopped(true);
    _target.Reset();
}

void NavMeshAgentNavigator::OnCreate()
{
    Navigator::OnCreate();
    _navMeshAgent = RequireComponent<NavAgent>();
    // The field is already false, but the agent still needs the walker's mask. This has to follow
    // the line that fetches the agent.
    SetIsFlying(false);
}

void NavMeshAgentNavigator::OnEnable()
{
    // Forgets where the character was, so a move made while disabled isn't measured as speed.
    _previousPosition.reset();
    _actualSpeed = 0.0f;
    if (Navigation::Instance().IsEnabled()) {
        _navMeshAgent->SetEnabled(true);
        return;
    }
    SetEnabled(false);
    // Not bound to the object: a character that is pooled while it waits must still wake up later.
    Routines::Start(EnableWhenReady(*this));
}

// The reference is a by-value parameter, so it lives in the coroutine's own frame. It is tested
// again after each wait because the navigator may be destroyed meanwhile.
Routine NavMeshAgentNavigator::EnableWhenReady(Ref<NavMeshAgentNavigator> navigator)
{
    while (navigator && !Navigation::Instance().IsEnabled())
        co_await NextStep();
    if (navigator)
        navigator->SetEnabled(true);
}

void NavMeshAgentNavigator::OnFrame()
{
    if (_target && !_isHoldingPosition)
        _navMeshAgent->SetDestination(TargetPosition());

    const Vector3 position = PositionCenter();
    const float deltaTime = Time::Delta();
    // The first frame has no earlier position, and a frame of zero length would divide by zero;
    // both keep the last speed. Moving 0.1 units in 0.02 s gives 5 units per second, which is then
    // smoothed.
    if (_previousPosition && deltaTime > 0.0f) {
        const float speed = Distance(*_previousPosition, position) / deltaTime;
        _actualSpeed = SmoothDamp(ActualSpeed(), speed, _smoothSpeedVelocity, SpeedSmoothTime, Infinity, deltaTime);
    }
    _previousPosition = position;
}

void NavMeshAgentNavigator::OnDisable()
{
    // Tolerates an empty reference, as it is before OnCreate fills it.
    if (_navMeshAgent)
        _navMeshAgent->SetEnabled(false);
}

}  // namespace library
