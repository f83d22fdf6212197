/*
 * Runs an actor's actions: decides whether a slot's action may start, makes it current, aims it,
 * interrupts it and pays for it. The ExecuteAction overloads differ in target and gate and meet in
 * Execute, while aiming has its own path in AimAbility; both first ask TryReplaceCurrentAction to
 * clear the way. They share _currentAction, which changes through SetCurrentAction except for one
 * direct reset in AimAbility. Step changes reported to RaiseActionStepChanged settle SP,
 * timestamps and the release of a finished action.
 */
#include "battle/actions/battle_action.h"
#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "engine/core/error.h"
#include "engine/core/time.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

namespace {

/// A minimum range below this is no constraint.
constexpr float LeastMinRange = 1.0f;

// Relies on Fail not returning, since the pointer is dereferenced right after it. Callers
// therefore need a slot that offers an action.
BattleAction& ActionOf(BattleActionSlot& slot)
{
    BattleAction* action = slot.Current();
    if (!action)
        Fail("The action slot '{}' offers no action", slot.GetObject().Path());
    return *action;
}

}  // namespace

BattleAction* BattleActor::CurrentAction() const
{
    return _currentAction.Get();
}

void BattleActor::SetCurrentAction(BattleAction* action)
{
    BattleAction* previous = CurrentAction();
    if (action == previous)
        return;

    // The new action is in place first, so that the end of the old one does not release it.
    _currentAction = action;
    if (previous)
        previous->OnEnd();
    RaiseStatsChanged();
}

BattleActor* BattleActor::TargetCharacter() const
{
    return _currentAction ? _currentAction->TargetCharacter() : nullptr;
}

bool BattleActor::IsAtStep(ActionStep step) const
{
    return _currentAction && _currentAction->Step() == step;
}

bool BattleActor::IsAiming() const
{
    return IsAtStep(ActionStep::Aiming);
}

bool BattleActor::IsPreExecutingAction() const
{
    return IsAtStep(ActionStep::PreExecuting);
}

bool BattleActor::IsExecutingAction() const
{
    return IsAtStep(ActionStep::Executing);
}

// Depends on the order of the ActionStep values: whatever compares greater than PreExecuting
// counts, so place a new step with this in mind.
bool BattleActor::IsExecutingOrRecoveringAction() const
{
    return _currentAction && _currentAction->Step() > ActionStep::PreExecuting;
}

bool BattleActor::CanUseAction() const
{
    return IsControllable() && !Stats().IsSilenced();
}

// Only fatigue bars a costly action; the SP left is not compared with the cost. A fatigued actor
// can still use one that costs 0, but not one that costs 5. A cooldown of NaN means that none is
// running, so even 0 seconds left counts as not ready.
bool BattleActor::CanExecuteAction(BattleActionSlot& actionSlot) const
{
    const bool isFree = ActionOf(actionSlot).SPCost() <= 0.0f;
    return (isFree || !_isFatigued) && std::isnan(actionSlot.CooldownTimeLeft());
}

// No upper limit is checked here: with a minimum range of 3, a target at distance 2 is refused and
// one at 50 passes. A minimum of 0.5 is ignored.
bool BattleActor::CanExecuteAction(BattleActionSlot& actionSlot, Vector3 targetPosition) const
{
    if (!CanExecuteAction(actionSlot))
        return false;
    const float minRange = ActionOf(actionSlot).ActualMinRange();
    return minRange < LeastMinRange || DistanceXZTo(targetPosition, true) >= minRange;
}

bool BattleActor::CanExecuteAction(BattleActionSlot& actionSlot, BattleActor& target) const
{
    return CanExecuteAction(actionSlot, target.GetNavigator().PositionCenter()) && CanExecuteActionOn(target) &&
           ActionOf(actionSlot).CanTarget(target);
}

bool BattleActor::CanExecuteActionOn(const BattleActor& character) const
{
    return (CanTarget(character) || &character == this) && !character.Stats().IsInvulnerable();
}

// Being exempt lifts just the checks for disabled and for a running action. Disarmed, unseen and
// invulnerable still refuse.
bool BattleActor::CanAttack(const BattleActor& character, bool ignoreControlled) const
{
    if (!CanTarget(character, ignoreControlled))
        return false;
    const bool isExempt = ignoreControlled || _controlAllowed != Allowance::None;
    if (!isExempt && (Stats().IsDisabled() || IsExecutingOrRecoveringAction()))
        return false;
    return !Stats().IsDisarmed() && Detection().CanSee(character) && !character.Stats().IsInvulnerable();
}

// True means that the way is clear, and getting there may already have ended or stopped the
// current action. One that is pre-executing is left in place, for SetCurrentAction to end when its
// successor arrives.
bool BattleActor::TryReplaceCurrentAction(BattleActionSlot& actionSlot)
{
    BattleAction* current = CurrentAction();
    if (!current || IsPreExecutingAction())
        return true;

    if (IsAiming() && actionSlot.Current() == current) {
        current->OnEnd();
        Stop(false);
        return true;
    }
    if (IsExecutingAction() && current->SelfInterruptionMode() == ActionSelfInterruptionMode::OnMove) {
        Stop(true);
        return true;
    }
    return false;
}

// A true result does not prove that a new action started: it is also returned when the current one
// does not give way. The gate runs after the replacement, so it judges the state that this leaves
// behind.
template <class Gate, class Target>
bool BattleActor::Execute(BattleActionSlot& actionSlot, Gate canExecute, Target target)
{
    if (!CanUseAction())
        return false;
    if (!TryReplaceCurrentAction(actionSlot))
        return true;
    if (!canExecute())
        return false;
    // The slot starts the action before it becomes current, so a replaced one gets its OnEnd after
    // the new one has started.
    SetCurrentAction(&actionSlot.Execute(target));
    return true;
}

bool BattleActor::ExecuteAction(BattleActionSlot& actionSlot)
{
    const auto gate = [&] { return CanExecuteAction(actionSlot); };
    return Execute(actionSlot, gate, this);
}

// An actor that targets itself takes the untargeted path, which skips the range and target checks.
bool BattleActor::ExecuteAction(BattleActionSlot& actionSlot, BattleActor& character)
{
    if (&character == this)
        return ExecuteAction(actionSlot);
    const auto gate = [&] { return CanExecuteAction(actionSlot, character); };
    return Execute(actionSlot, gate, &character);
}

bool BattleActor::ExecuteAction(BattleActionSlot& actionSlot, Vector3 position)
{
    const auto gate = [&] { return CanExecuteAction(actionSlot, position); };
    return Execute(actionSlot, gate, position);
}

bool BattleActor::Attack(BattleActor& character)
{
    if (IsExecutingOrRecoveringAction())
        return false;
    ExecuteAction(*At(Stats().Actions(), 0), character);
    return true;
}

bool BattleActor::AimAbility(BattleActionSlot& actionSlot, Vector3 position, bool cancelling)
{
    if (!CanUseAction())
        return false;
    if (!TryReplaceCurrentAction(actionSlot))
        return true;
    if (IsExecutingOrRecoveringAction())
        return false;

    BattleAction& action = ActionOf(actionSlot);
    if (CurrentAction() == &action)
        return action.Aim(position, cancelling);

    // Another action that is on its way is deliberately dropped without being ended.
    StopAiming();
    _currentAction.Reset();

    const auto scope = StatsChanger();
    SetCurrentAction(&action);
    const bool canExecuteThere = action.Aim(position, cancelling);
    // Read again, since Aim may have changed or cleared the current action.
    BattleAction* current = CurrentAction();
    _isCasting = current && current->RequireCast() && CanExecuteAction(*current, current->TargetPosition());
    RaiseActionStepChanged(action, ActionStep::None);
    return canExecuteThere;
}

bool BattleActor::StopAiming()
{
    if (!IsAiming())
        return false;
    SetCurrentAction(nullptr);
    return true;
}

bool BattleActor::InterruptAction(bool force)
{
    if (!HasCurrentAction())
        return true;
    if (!force && Stats().IsResistingInterruption())
        return false;

    // Past PreExecuting the action is told to end but is not cleared here; RaiseActionStepChanged
    // lets go of a current action whose step is None.
    if (IsExecutingOrRecoveringAction())
        _currentAction->OnEnd();
    else
        SetCurrentAction(nullptr);
    return true;
}

void BattleActor::SelfInterruptAction()
{
    if (IsExecutingAction() && _currentAction->SelfInterruptionMode() != ActionSelfInterruptionMode::None)
        SetCurrentAction(nullptr);
}

void BattleActor::RaiseActionStepChanged(BattleAction& action, ActionStep previousStep)
{
    if (previousStep == ActionStep::Executing) {
        _latestActionExecutionEndTime = Time::Now();
        if (action.SPCost() > 0.0f)
            SetStaminaRegenDelayTriggerTime();
    }

    // The identity check keeps the end of a replaced action from clearing its successor.
    if (action.Step() == ActionStep::None && CurrentAction() == &action) {
        SetCurrentAction(nullptr);
        _isCasting = false;
    } else if (action.Step() == ActionStep::Executing) {
        PayForExecution(action.SPCost());
        _latestActionExecutionEndTime = Infinity;
    }

    ActionStepChanged.Raise(*this, action, previousStep);
    Battle::Instance().NotifyActionStepChanged(*this, action, previousStep);
}

// A free action leaves both SP and regeneration alone. The cost test matches the one in
// RaiseActionStepChanged that sets the regeneration delay again when the execution ends.
void BattleActor::PayForExecution(float spCost)
{
    const auto scope = StatsChanger();
    if (spCost > 0.0f) {
        SetSP(_sp - spCost);
        _latestStaminaRegenDelayTriggerTime = Infinity;  // no regeneration until the execution ends
    }
}

void BattleActor::DecreaseCooldown(float duration)
{
    for (const Ref<BattleActionSlot>& slot : Stats().Actions()) {
        if (slot)
            slot->DecreaseCooldown(duration);
    }
}

int BattleActor::GetPassiveLevel(const Passive& passive) const
{
    for (const PassiveInfo& held : Stats().Passives) {
        if (held.GetPassive() == &passive)
            return held.Level();
    }
    return 0;
}

}  // namespace battle
