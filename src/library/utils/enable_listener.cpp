/*
 * Registers both events by name, so that data can wire what the enabling and disabling callbacks
 * raise.
 */
#include "library/utils/enable_listener.h"

#include "engine/data/type_builder.h"

namespace library {

using namespace engine;

void EnableListener::Describe(TypeBuilder<EnableListener>& type)
{
    type.Field("OnEnableEvent", &EnableListener::OnEnableEvent);
    type.Field("OnDisableEvent", &EnableListener::OnDisableEvent);
}

}  // namespace library
