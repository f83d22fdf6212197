/*
 * Caches the object's collider on creation, makes it a trigger on enabling and raises the wired
 * events on contact. Creation must come first, as enabling uses the cached collider. Disabling
 * leaves the collider a trigger, so both contact handlers check IsEnabled.
 */
#include "library/utils/trigger_listener.h"

#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"

namespace library {

using namespace engine;

void TriggerListener::Describe(TypeBuilder<TriggerListener>& type)
{
    type.Expects<Collider>();
    type.Field("OnEnterEvent", &TriggerListener::OnEnterEvent);
    type.Field("OnExitEvent", &TriggerListener::OnExitEvent);
}

void TriggerListener::OnCreate()
{
    _collider = RequireComponent<Collider>();
}

void TriggerListener::OnEnable()
{
    _collider->SetTrigger(true);
}

void TriggerListener::OnTriggerEnter(Collider& other)
{
    if (IsEnabled())
        OnEnterEvent.Raise(other);
}

void TriggerListener::OnTriggerExit(Collider& other)
{
    if (IsEnabled())
        OnExitEvent.Raise(other);
}

}  // namespace library
