/*
 * Exposes two argument-free events to data, which the component's enable and disable hooks raise.
 */
#include "library/ui/ui_event_trigger.h"

#include "engine/data/type_builder.h"

namespace library {

using namespace engine;

void UIEventTrigger::Describe(TypeBuilder<UIEventTrigger>& type)
{
    type.Field("_onEnable", &UIEventTrigger::_onEnable);
    type.Field("_onDisable", &UIEventTrigger::_onDisable);
}

}  // namespace library
