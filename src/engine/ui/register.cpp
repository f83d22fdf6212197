/*
 * Makes the UI usable in one call, by adding its component types to the given registry and hooking
 * pointer dispatch and the canvas update into their phases of the frame.
 */
#include "engine/core/engine.h"
#include "engine/data/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvases.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_item.h"
#include "engine/ui/paged_view.h"
#include "engine/ui/pointers.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/world_canvas_renderer.h"

namespace engine {

void RegisterUI(TypeRegistry& types)
{
    types.Add<RectTransform, Canvas, CanvasScaler, CanvasGroup, RectMask, WorldCanvasRenderer>();
    types.Add<UIImage, Label>();
    types.Add<RowLayout, ColumnLayout, GridLayout, LayoutItem, ContentSizeFitter>();
    types.Add<Button, Toggle, ToggleGroup, ScrollView, PagedView>();

    // Both hooks are plain functions with no object behind them, so nothing here has to be kept
    // alive for them.
    Engine::Attach(FramePhase::PointerEvents, Pointers::Dispatch);
    Engine::Attach(FramePhase::Layout, Canvases::Update);
}

}  // namespace engine
