/*
 * Adds the animation components and state behaviours to the given registry by type alone. A new
 * one joins them by an include and a line in the function.
 */
#include "engine/data/type_registry.h"
#include "library/animations/animation_event_utils.h"
#include "library/animations/auto_rotate.h"
#include "library/animations/material_property_animator.h"
#include "library/animations/set_disable_state_machine.h"
#include "library/animations/set_inactive_state_machine.h"

namespace library {

void RegisterAnimations(engine::TypeRegistry& types)
{
    types.Add<AnimationEventUtils>();
    types.Add<AutoRotate>();
    types.Add<MaterialPropertyAnimator>();
    types.Add<SetDisableStateMachine>();
    types.Add<SetInactiveStateMachine>();
}

}  // namespace library
