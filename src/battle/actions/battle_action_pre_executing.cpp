// The way from an order to its execution: approaching, turning, casting and settling the aim.

#include "battle/actions/battle_action.h"
#include "battle/battle_actor.h"
#include "battle/layer.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "library/navigation/navigation.h"
#include "library/navigation/navigator.h"
#include "library/utils/random_utils.h"

#include <algorithm>
#include <optional>

namespace battle {

using namespace engine;
using namespace library;

namespace {

constexpr float EvaluationPeriod = 0.1f;    // seconds, for sources outside the player's team
constexpr float ApproachMargin = 2.0f;      // how much closer those come for a shot in a direction
constexpr float ContactDistance = 0.0001f;  // nearer than this, any facing will do
constexpr int AimPointTests = 9;
constexpr float AimPointClearance = 0.2f;
constexpr float AimPointSearchDistance = 10.0f;

bool IsPlayer(const BattleActor& actor)
{
    return actor.Stats().Team == BattleActorTeam::Player;
}

}  // namespace

void BattleAction::UpdatePreExecutingStep()
{
    BattleActor& source = RequireSource();
    if (source.Stats().IsDisabled()) {
        SetStep(ActionStep::None);
        return;
    }

    // A finished cast goes off wherever the target is by now.
    if (RequireCast() && CurrentCastTime() >= CastTime()) {
        BeginExecution();
        return;
    }
    if (!IsEvaluationDue())
        return;

    if (_targetCharacter && !AimAlwaysSeeTarget() && !source.Detection().CanSee(*_targetCharacter)) {
        SetStep(ActionStep::None);
        return;
    }
    if (IsCastingAtCharacter() && CurrentCastTime() > CastTime() - StopTargetAimingDuration())
        _targetPosition = UnsetTargetCharacterAndGetPosition();

    if (Prepare())
        BeginExecution();
}

bool BattleAction::IsEvaluationDue()
{
    if (IsPlayer(*_source))
        return true;

    _stateUpdateTimeLeft -= Time::Delta();
    if (_stateUpdateTimeLeft > 0.0f)
        return false;
    // Added, not assigned: from the -1 of an action at rest, the first dozen frames are all due.
    _stateUpdateTimeLeft += EvaluationPeriod;
    return true;
}

/// True when nothing is left to wait for; otherwise sends the source walking or turning.
bool BattleAction::Prepare()
{
    BattleActor& source = *_source;
    // The source's radius deliberately counts twice: the distance is net of it, and the range includes it.
    const float distance =
        _targetCharacter ? source.DistanceXZTo(*_targetCharacter, false) : source.DistanceXZTo(TargetPosition(), false);
    const bool isInRange = distance <= ApproachRange() || (AimMode() == ActionAimMode::Target && source.IsCasting());
    const bool isInAngle = distance < ContactDistance || source.AngleXZTo(TargetPosition()) <= AngularRange();
    const bool isCastPending = CurrentCastTime() < CastTime();

    auto isBlocked = [this, answer = std::optional<bool>()]() mutable {
        if (!answer)
            answer = IsLineOfSightBlockedByObstacle();
        return *answer;
    };
    if (!isCastPending && isInRange && isInAngle && !isBlocked())
        return true;

    if (!source.GetNavigator().ForceHoldPosition() && (!isInRange || isBlocked()) && source.CanWalk()) {
        StopAnimation(true);
        const auto control = source.AllowControl();
        source.MoveTo(TargetPosition(), true);
    } else {
        const auto control = source.AllowControl();
        source.LookAt(TargetPosition(), true);
    }
    return false;
}

float BattleAction::ApproachRange() const
{
    const float range = ActualMaxRange();
    if (AimMode() == ActionAimMode::Direction && !IsPlayer(*_source))
        return std::max(range - ApproachMargin, range * 0.5f);
    return range;
}

void BattleAction::BeginExecution()
{
    BattleActor& source = *_source;
    if (AimMode() == ActionAimMode::Direction) {
        const Vector3 point = UnsetTargetCharacterAndGetPosition();
        const Vector3 center = source.GetNavigator().PositionCenter();
        _targetPosition = center + ActualMaxRange() * Normalized(point - center);
    } else if (AimMode() == ActionAimMode::Position) {
        _targetPosition = UnsetTargetCharacterAndGetPosition();
    }

    if (ConstraintPosition())
        source.Stop(false);
    if (IsCastingAtCharacter() && StopTargetAimingDuration() >= 0.0f)
        _targetPosition = UnsetTargetCharacterAndGetPosition();

    {
        const auto control = source.AllowControl();
        if (_targetCharacter)
            source.LookAt(_targetCharacter->GetTransform(), false);
        else
            source.LookAt(TargetPosition(), true);
    }
    SetStep(ActionStep::Executing);
}

bool BattleAction::IsCastingAtCharacter() const
{
    return _targetCharacter && AimMode() != ActionAimMode::Self && _source->IsCasting();
}

Vector3 BattleAction::UnsetTargetCharacterAndGetPosition()
{
    if (!_targetCharacter)
        return TargetPosition();

    const Vector3 point = AimPredictPosition() ? GetPredictedPosition() : DrawAimPoint();
    _targetCharacter.Reset();
    return point;
}

Vector3 BattleAction::DrawAimPoint() const
{
    const auto draw = [this] {
        return _targetCharacter->GetNavigator().PositionCenter() + RandomUtils::InsideRingXZ(AimRandomRadius());
    };
    if (!AimAvoidObstacles())
        return draw();

    for (int i = 0; i < AimPointTests; ++i) {
        const Vector3 point = draw();
        const bool isTooNear = _source->DistanceXZTo(point, true) < ActualMinRange();
        if (!isTooNear && !Physics::CheckSphere(point, AimPointClearance, Layer::MaskObstaclePhysicAll()))
            return point;
    }
    return Navigation::Instance().SamplePosition(draw(), NavigatorSize::Small, false, AimPointSearchDistance);
}

}  // namespace battle
