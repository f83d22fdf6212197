/*
 * Enters the debug panel and the frame-rate display in the type registry.
 */
#include "engine/data/type_registry.h"
#include "library/debug/ui_debug_panel.h"
#include "library/debug/ui_fps.h"

namespace library {

void RegisterDebug(engine::TypeRegistry& types)
{
    types.Add<UIDebugPanel, UIFPS>();
}

}  // namespace library
