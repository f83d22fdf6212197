/*
 * Drives an action through its steps and keeps the aim and cooldown that go with them. Execute or
 * Aim sets the first step, OnLateFrame runs the update for the current one, and changes pass
 * through SetStep, which calls OnActionStepChanged. That hook tells the source's listeners first,
 * then starts the cooldown and stops the animation when an execution ends, and finally prepares
 * the timer or clears the target. The hook needs a bound source, so SetSource must come before any
 * step.
 */
#include "battle/actions/battle_action.h"

#include "battle/animations/character_animation.h"
#include "battle/battle_actor.h"
#include "battle/layer.h"
#include "engine/core/error.h"
#include "engine/core/time.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

namespace {

constexpr float LineOfSightRadius = 0.1f;
constexpr float MaxPredictionAngle = 20.0f;  // degrees, as seen from the source

// The constraint None has no mask and fails here, so the caller returns before asking.
LayerMask ObstacleMask(ActionLineOfSightConstraint constraint)
{
    switch (constraint) {
    case ActionLineOfSightConstraint::HighObstacles: return Layer::MaskObstaclePhysicHigh();
    case ActionLineOfSightConstraint::LowHighObstacles: return Layer::MaskObstaclePhysicLowHigh();
    default: FailOutOfRange("line-of-sight constraint", constraint);
    }
}

}  // namespace

BattleActor* BattleAction::Source() const
{
    return _source.Get();
}

BattleActor& BattleAction::RequireSource() const
{
    if (!_source)
        Fail("The action on \"{}\" has no source: list it in an actor's stats", GetObject().Path());
    return *_source;
}

BattleActor* BattleAction::TargetCharacter() const
{
    return _targetCharacter.Get();
}

Vector3 BattleAction::TargetPosition() const
{
    if (_targetCharacter)
        _targetPosition = _targetCharacter->GetNavigator().PositionCenter();
    return _targetPosition;
}

float BattleAction::SourceRadius() const
{
    return _source ? _source->Stats().Radius : 0.0f;
}

float BattleAction::ActualMinRange() const
{
    const float minRange = MinRange();
    // A negative setting, or an action aimed at oneself, means no minimum at all. Otherwise a
    // minimum of 1 with a source radius of 0.5 gives 1.5.
    return minRange >= 0.0f && AimMode() != ActionAimMode::Self ? minRange + SourceRadius() : 0.0f;
}

float BattleAction::ActualMaxRange() const
{
    return MaxRange() + SourceRadius();
}

bool BattleAction::IsLineOfSightBlockedByObstacle() const
{
    const ActionLineOfSightConstraint constraint = LineOfSightConstraint();
    if (constraint == ActionLineOfSightConstraint::None)
        return false;
    const LayerMask mask = ObstacleMask(constraint);
    return RequireSource().IsLineOfSightBlockedByObstacle(TargetPosition(), mask, LineOfSightRadius);
}

Vector3 BattleAction::GetPredictedPosition() const
{
    const float time = EvaluateReachTargetTime(false);
    const Vector3 predicted = _targetCharacter->GetNavigator().GetPredictedPosition(time);
    const Vector3 origin = RequireSource().GetNavigator().PositionCenter();
    const Vector3 current = TargetPosition();
    // A prediction too far off the current bearing is dropped. With the target 10 units away, a
    // lead of 3 units sideways is about 17 degrees and is kept, while 4 units is about 22 and
    // falls back to the current position.
    return Angle(predicted - origin, current - origin) > MaxPredictionAngle ? current : predicted;
}

float BattleAction::CooldownTimeLeft() const
{
    const float left = _latestExecutionEndTime + CooldownDuration() - Time::Now();
    // Ready is NaN and not 0, so callers must test for NaN; comparing it with a number is false
    // either way.
    return left > 0.0f ? left : NaN;
}

void BattleAction::StartCooldown()
{
    // The reduction is applied by backdating the end time. At time 100, with a cooldown of 10 and
    // a reduction of 0.2, this stores 98, and CooldownTimeLeft gives 98 + 10 - 100 = 8.
    _latestExecutionEndTime = Time::Now() - CooldownDuration() * RequireSource().Stats().ActualCooldownReduction();
}

void BattleAction::SetSource(BattleActor* source)
{
    if (source == Source())
        return;

    // Unbinding has to finish while the old source is still set, because the step changes are
    // reported through it.
    if (!source) {
        if (_source->CurrentAction() == this)
            _source->InterruptAction(true);
        // A recovery cannot run out without a source.
        SetStep(ActionStep::None);
    }
    _source = source;
    // The cooldown reads the new source's stats, so it can start only after the assignment.
    if (source && SetCooldownAtStart())
        StartCooldown();
}

BattleAction& BattleAction::Execute(BattleActor* target)
{
    _targetCharacter = target;
    SetStep(ActionStep::PreExecuting);
    return *this;
}

BattleAction& BattleAction::Execute(Vector3 position)
{
    // A character left in place would overwrite the given point at the next TargetPosition call.
    _targetCharacter.Reset();
    _targetPosition = EvaluateTargetPosition(position);
    SetStep(ActionStep::PreExecuting);
    return *this;
}

bool BattleAction::Aim(Vector3 targetPosition, bool /*cancelling*/)
{
    SetStep(ActionStep::Aiming);

    BattleActor& source = RequireSource();
    if (source.DistanceXZTo(targetPosition, false) > ActualMaxRange()) {
        const Vector3 center = source.GetNavigator().PositionCenter();
        // Keeps the direction and shortens the distance: with a reach of 8, a point 20 units away
        // is pulled in to 8. This comes before EvaluateTargetPosition, so a kind adjusts a point
        // that is already within reach.
        targetPosition = center + Normalized(targetPosition - center) * ActualMaxRange();
    }
    if (AimMode() == ActionAimMode::Position)
        targetPosition = EvaluateTargetPosition(targetPosition);
    _targetPosition = targetPosition;

    if (!source.GetNavigator().IsMoving())
        source.LookAt(targetPosition, false);
    return source.CanExecuteAction(*this, TargetPosition());
}

void BattleAction::OnEnd()
{
    // A recovery under way keeps its remaining time. Aiming and PreExecuting drop straight to
    // None, and so start no cooldown.
    if (_step == ActionStep::Executing)
        SetStep(ActionStep::Recovering);
    else if (_step != ActionStep::Recovering)
        SetStep(ActionStep::None);
}

void BattleAction::SetStep(ActionStep step)
{
    // The new step is stored before the hook runs, so listeners read the new one from Step() and
    // get the old one as the argument. Setting the same step again notifies nobody.
    if (step != _step)
        OnActionStepChanged(std::exchange(_step, step));
}

void BattleAction::OnActionStepChanged(ActionStep previousStep)
{
    RequireSource().RaiseActionStepChanged(*this, previousStep);

    // A listener may have taken the action away from its actor.
    if (previousStep == ActionStep::Executing && _source) {
        // The cooldown runs alongside the recovery: without a reduction, a cooldown of 5 has 4
        // seconds left after a recovery of 1.
        StartCooldown();
        StopAnimation(false);
    }

    // Tests the stored step, since a listener may have moved it on during the call above.
    if (_step == ActionStep::None) {
        _targetCharacter.Reset();
        _stateUpdateTimeLeft = -1.0f;
    } else if (_step == ActionStep::Recovering) {
        _stateUpdateTimeLeft = RecoveringDuration();
    }
}

void BattleAction::StopAnimation(bool isInterruption) const
{
    if (CharacterAnimation* animation = RequireSource().GetCharacterAnimation())
        animation->Stop(isInterruption);
}

void BattleAction::UpdateRecoveringStep()
{
    // Even a recovery of 0 seconds lasts until this update runs.
    _stateUpdateTimeLeft -= Time::Delta();
    if (_stateUpdateTimeLeft <= 0.0f)
        SetStep(ActionStep::None);
}

void BattleAction::OnLateFrame()
{
    // The step is read once per frame, so a step entered during one of these updates gets its own
    // first update in the next frame.
    switch (_step) {
    case ActionStep::None: break;
    case ActionStep::Aiming: UpdateAimingStep(); break;
    case ActionStep::PreExecuting: UpdatePreExecutingStep(); break;
    case ActionStep::Executing: UpdateExecutingStep(); break;
    case ActionStep::Recovering: UpdateRecoveringStep(); break;
    }
}

void BattleAction::OnDisable()
{
    // Deliberately ready in the next life, even with SetCooldownAtStart.
    _latestExecutionEndTime = -Infinity;
}

}  // namespace battle
