#include "engine/data/type_registry.h"
#include "library/utils/delay_action.h"
#include "library/utils/delay_activation.h"
#include "library/utils/enable_when_visible.h"

namespace library {

void RegisterUtils(engine::TypeRegistry& types)
{
    types.Add<DelayAction>();
    types.Add<DelayActivation>();
    types.Add<EnableWhenVisible>();
}

}  // namespace library
