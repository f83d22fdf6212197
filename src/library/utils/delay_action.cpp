/*
 * Runs a single wait as a routine and then raises the wired event, with a pending flag that turns
 * away further starts.
 */
#include "library/utils/delay_action.h"

#include "engine/data/type_builder.h"

namespace library {

using namespace engine;

void DelayAction::Describe(TypeBuilder<DelayAction>& type)
{
    type.Field("AutoPlay", &DelayAction::AutoPlay);
    type.Field("Delay", &DelayAction::Delay);
    type.Field("Action", &DelayAction::Action);
    // The casts pick one overload each; the one with a parameter needs a name of its own.
    type.Method("StartDelay", static_cast<void (DelayAction::*)()>(&DelayAction::StartDelay));
    type.Method("StartDelayOf", static_cast<void (DelayAction::*)(float)>(&DelayAction::StartDelay));
}

void DelayAction::StartDelay(float delay)
{
    if (!_isPending)
        StartRoutine(RaiseAfter(delay));
}

void DelayAction::OnEnable()
{
    if (AutoPlay)
        StartDelay();
}

void DelayAction::OnDisable()
{
    // Deliberately leaves the wait running: it still raises the event, unless the object is deactivated.
    _isPending = false;
}

Routine DelayAction::RaiseAfter(float delay)
{
    _isPending = true;
    co_await Wait(delay);
    // The flag drops only after the event, so a handler that calls StartDelay is ignored.
    Action.Raise();
    _isPending = false;
}

}  // namespace library
