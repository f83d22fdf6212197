/*
 * Turns collider contacts into entries to and exits from action ranges, recorded on both sides. On
 * a contact the target lists the range and then registers with it. Exits go through
 * OnUnregisterTarget, whether the contact ended or the range was disabled.
 */
#include "game/characters/action_range_target.h"

#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "game/characters/action_range.h"

#include <algorithm>

namespace game {

using namespace engine;

void ActionRangeTarget::Describe(TypeBuilder<ActionRangeTarget>& type)
{
    type.Expects<Collider>();
}

void ActionRangeTarget::OnTriggerEnter(Collider& other)
{
    ActionRange* range = ActionRange::TryGetFrom(other);
    if (!range || std::ranges::find(_enteredActionRanges, Ref(range)) != _enteredActionRanges.end())
        return;
    // Listed before either event is raised, so subscribers already find the range in
    // EnteredActionRanges.
    _enteredActionRanges.emplace_back(range);
    range->RegisterTarget(this);
    TargetEntered.Raise(*range, *this);
}

void ActionRangeTarget::OnTriggerExit(Collider& other)
{
    // Also for a range that this target has not entered: both exit events are raised all the same.
    if (ActionRange* range = ActionRange::TryGetFrom(other))
        OnUnregisterTarget(*range);
}

void ActionRangeTarget::OnDisable()
{
    // Emptied first, so the ranges' subscribers no longer find any entered range on this target.
    const std::vector<Ref<ActionRange>> ranges = std::exchange(_enteredActionRanges, {});
    for (const Ref<ActionRange>& range : ranges) {
        if (range)
            range->UnregisterTarget(this);
    }
}

void ActionRangeTarget::OnUnregisterTarget(ActionRange& range)
{
    range.UnregisterTarget(this);
    // Still listed during the range's TargetExited, gone by the time of this target's own.
    std::erase(_enteredActionRanges, Ref(range));
    TargetExited.Raise(range, *this);
}

}  // namespace game
