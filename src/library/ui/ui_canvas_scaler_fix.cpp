/*
 * Picks the scaler's match value from the screen's shape when the component is created, and merely
 * logs a warning if the scaler works in another match mode.
 */
#include "library/ui/ui_canvas_scaler_fix.h"

#include "engine/core/log.h"
#include "engine/data/type_builder.h"
#include "engine/ui/canvas_scaler.h"

namespace library {

using namespace engine;

void UICanvasScalerFix::Describe(TypeBuilder<UICanvasScalerFix>& type)
{
    type.Requires<CanvasScaler>();
}

void UICanvasScalerFix::Fix()
{
    auto& scaler = RequireComponent<CanvasScaler>();
    // A 1080 by 2400 screen has a ratio of 2.22 and gets 0; 1080 by 1920 has 1.778, just under the
    // threshold, and gets 1.
    if (scaler.MatchMode() == ScreenMatchMode::MatchWidthOrHeight)
        scaler.SetMatch(IsScreenTall() ? 0.0f : 1.0f);
    else
        Log::Warning("CanvasScaler doesn't need to have component \"{0}\", remove it.", "UICanvasScalerFix");
}

}  // namespace library
