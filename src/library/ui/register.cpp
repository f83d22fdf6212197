/*
 * Enters the library's UI components in the engine's type registry, in one call that takes the
 * registry to fill. PressRepeater is abstract and has no entry of its own here; RepeatButton names
 * it as its base in its own description.
 */
#include "engine/data/type_registry.h"
#include "library/ui/expand_fullscreen.h"
#include "library/ui/hold_button.h"
#include "library/ui/number_transition.h"
#include "library/ui/repeat_button.h"
#include "library/ui/reset_scroll_rect_on_enable.h"
#include "library/ui/ui_canvas_scaler_fix.h"
#include "library/ui/ui_clamp_scrolling.h"
#include "library/ui/ui_event_trigger.h"
#include "library/ui/ui_layout_updater.h"
#include "library/ui/ui_mask_3d.h"
#include "library/ui/ui_popup.h"
#include "library/ui/ui_screen_safe_layout.h"
#include "library/ui/ui_toggle.h"
#include "library/ui/ui_utils.h"
#include "library/ui/zoomable_scroll_rect.h"

namespace library {

void RegisterUI(engine::TypeRegistry& types)
{
    types.Add<ExpandFullscreen>();
    types.Add<UICanvasScalerFix>();
    types.Add<UIScreenSafeLayout>();
    // The marker that a list refresh adds to its model in code and that stays on the copies.
    types.Add<UIUtils::UIUtilsItem>();
    types.Add<UIPopup, UILayoutUpdater, UIEventTrigger, UIMask3D>();
    types.Add<ZoomableScrollRect, UIClampScrolling, ResetScrollRectOnEnable>();
    types.Add<UIToggle, HoldButton, RepeatButton, NumberTransition>();
}

}  // namespace library
