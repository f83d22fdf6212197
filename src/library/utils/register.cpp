/*
 * Adds this folder's component types to the type registry, one line for each.
 */
#include "engine/data/type_registry.h"
#include "library/utils/deactivate_game_object.h"
#include "library/utils/delay_action.h"
#include "library/utils/delay_activation.h"
#include "library/utils/enable_listener.h"
#include "library/utils/enable_when_visible.h"
#include "library/utils/file_logger.h"
#include "library/utils/shader_float_property_setter.h"
#include "library/utils/time_scaler.h"
#include "library/utils/trigger_listener.h"

namespace library {

// A new component needs its include above and a line here. Plain helpers such as MinMaxFloat,
// Nullable and GetOrAdd are not components and are not added.
void RegisterUtils(engine::TypeRegistry& types)
{
    types.Add<DelayAction>();
    types.Add<DelayActivation>();
    types.Add<EnableWhenVisible>();
    types.Add<DeactivateGameObject>();
    types.Add<EnableListener>();
    types.Add<FileLogger>();
    types.Add<ShaderFloatPropertySetter>();
    types.Add<TimeScaler>();
    types.Add<TriggerListener>();
}

}  // namespace library
