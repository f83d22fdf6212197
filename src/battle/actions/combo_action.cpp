/*
 * Forwards orders to the member at the current index and moves that index by listening to the
 * actor's step changes. A member that begins executing advances the index and freezes the clock at
 * infinity; the end of its recovery restarts the clock. While the index is above 0 that clock
 * measures the time-out, and at 0 it measures the cooldown. SetSource binds the members and the
 * listener, so the combo advances only while it has an actor.
 */
#include "battle/actions/combo_action.h"

#include "battle/actions/battle_action.h"
#include "battle/battle_actor.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"

#include <algorithm>

namespace battle {

using namespace engine;

void ComboAction::Describe(TypeBuilder<ComboAction>& type)
{
    type.Field("_allowInterruptCombo", &ComboAction::_allowInterruptCombo);
    type.Field("_timeOut", &ComboAction::_timeOut);
    type.Field("_actions", &ComboAction::_actions);
}

BattleAction* ComboAction::CurrentMember() const
{
    // Null for an empty list and also for an entry that refers to nothing, so callers handle both
    // alike.
    return _actions.empty() ? nullptr : At(_actions, _index).Get();
}

BattleAction& ComboAction::RequireMember() const
{
    BattleAction* member = CurrentMember();
    if (!member)
        Fail("The combo on \"{}\" has no action to execute", GetObject().Path());
    return *member;
}

float ComboAction::DecisionWeight() const
{
    const BattleAction* member = CurrentMember();
    if (!member)
        return 0.0f;
    return IsUnderWay() && !_allowInterruptCombo ? Infinity : member->DecisionWeight();
}

float ComboAction::CurrentCastTime() const
{
    const BattleAction* member = CurrentMember();
    return member ? member->CurrentCastTime() : 0.0f;
}

float ComboAction::CooldownTimeLeft() const
{
    if (IsUnderWay())
        return NaN;
    // While the last member executes, the index is already back at 0 and the start time is
    // infinite, so the result is infinity and the slot is not ready. Two seconds after that
    // recovery, a cooldown of 6 gives 4.
    const float left = _lastestExecutedActionActualCooldownDuration - (Time::Now() - _cooldownStartTime);
    return left > 0.0f ? left : NaN;
}

void ComboAction::SetSource(BattleActor* source)
{
    // Has to come first, while _source still names the actor that holds the listener.
    StopListening();
    _source = source;
    for (const Ref<BattleAction>& member : _actions) {
        if (member)
            member->SetSource(source);
    }
    if (source)
        source->ActionStepChanged.Add(*this, &ComboAction::OnActionStepChanged);
}

bool ComboAction::ContainsSubAction(const BattleAction* action) const
{
    return std::ranges::any_of(
        _actions, [action](const Ref<BattleAction>& member) { return member && member->ContainsSubAction(action); });
}

void ComboAction::DelayCast(float duration)
{
    if (BattleAction* member = CurrentMember())
        member->DelayCast(duration);
}

void ComboAction::DecreaseCooldown(float duration)
{
    // Under way no cooldown is counting, so there is nothing to shorten.
    if (!IsUnderWay())
        _lastestExecutedActionActualCooldownDuration -= duration;
}

BattleAction& ComboAction::Execute(BattleActor* target)
{
    return RequireMember().Execute(target);
}

BattleAction& ComboAction::Execute(Vector3 position)
{
    return RequireMember().Execute(position);
}

void ComboAction::OnActionStepChanged(BattleActor& source, BattleAction& action, ActionStep previousStep)
{
    if (!ContainsSubAction(&action))
        return;

    if (action.Step() == ActionStep::Executing) {
        // Three members give 0, 1, 2 and 0 again. A single member stays at 0, so such a combo is
        // never under way and rests after each execution.
        _index = (_index + 1) % static_cast<int>(_actions.size());
        _lastestExecutedActionActualCooldownDuration =
            action.CooldownDuration() * (1.0f - source.Stats().ActualCooldownReduction());
        _cooldownStartTime = Infinity;
    }
    if (previousStep == ActionStep::Recovering)
        _cooldownStartTime = Time::Now();
}

void ComboAction::OnFrame()
{
    // If a recovery ends at 20 with a time-out of 4 and a cooldown of 6, the combo goes back to
    // its first member just after 24 and is ready again at about 30.
    if (IsUnderWay() && Time::Now() - _cooldownStartTime > _timeOut) {
        _index = 0;
        _cooldownStartTime = Time::Now();
    }
}

void ComboAction::OnDestroy()
{
    StopListening();
}

void ComboAction::StopListening()
{
    if (_source)
        _source->ActionStepChanged.Remove(*this, &ComboAction::OnActionStepChanged);
}

}  // namespace battle
