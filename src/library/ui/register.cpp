#include "engine/data/type_registry.h"
#include "library/ui/expand_fullscreen.h"
#include "library/ui/ui_canvas_scaler_fix.h"
#include "library/ui/ui_screen_safe_layout.h"
#include "library/ui/ui_utils.h"

namespace library {

void RegisterUI(engine::TypeRegistry& types)
{
    types.Add<ExpandFullscreen>();
    types.Add<UICanvasScalerFix>();
    types.Add<UIScreenSafeLayout>();
    types.Add<UIUtils::UIUtilsItem>();
}

}  // namespace library
