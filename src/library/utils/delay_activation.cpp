/*
 * Switches the target off at creation and on again after the delay, through a routine run in the
 * chosen segment.
 */
#include "library/utils/delay_activation.h"

#include "engine/data/type_builder.h"
#include "engine/routines/segment_names.h"

namespace library {

using namespace engine;

void DelayActivation::Describe(TypeBuilder<DelayActivation>& type)
{
    type.Field("Delay", &DelayActivation::Delay);
    type.Field("Target", &DelayActivation::Target).Required();
    type.Field("UpdateSegment", &DelayActivation::UpdateSegment);
}

void DelayActivation::OnCreate()
{
    Target->SetActive(false);
}

void DelayActivation::OnEnable()
{
    // Without a delay the target is active at once and no routine starts.
    Target->SetActive(Delay <= 0.0f);
    // A wait from an earlier enabling is deliberately left to run.
    if (Delay > 0.0f)
        StartRoutine(ActivateLater(), UpdateSegment);
}

Routine DelayActivation::ActivateLater()
{
    co_await Wait(Delay);
    // The target may have been destroyed during the wait.
    if (Target)
        Target->SetActive(true);
}

}  // namespace library
