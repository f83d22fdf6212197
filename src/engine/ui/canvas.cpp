/*
 * Works out which role a canvas plays among nested canvases and fits an overlay root to the
 * screen. Mode and camera are taken from the root canvas, whereas sorting comes from the nearest
 * canvas upward that overrides it. Changing the mode or enabling the canvas marks its role stale,
 * and RefreshRole has to run before the two root flags are right again.
 */
#include "engine/ui/canvas.h"

#include "engine/data/type_builder.h"
#include "engine/platform/screen.h"
#include "engine/rendering/camera.h"
#include "engine/ui/canvas_mesh.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvases.h"
#include "engine/ui/world_canvas_renderer.h"

namespace engine {

// Defined here, where CanvasMesh is a complete type, as the owning pointer needs to destroy it.
Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::Describe(TypeBuilder<Canvas>& type)
{
    type.Base<CanvasPart>();
    type.Field("_mode", &Canvas::_mode);
    type.Field("_overridesSorting", &Canvas::_overridesSorting);
    type.Field("_sortingLayer", &Canvas::_sortingLayer);
    type.Field("_sortingOrder", &Canvas::_sortingOrder);
    type.Field("_camera", &Canvas::_camera);
}

Canvas& Canvas::Above(const Transform& transform)
{
    auto* canvas = transform.GetObject().GetComponentInParent<Canvas>(Search::IncludeInactive);
    if (!canvas)
        Fail("{} lies under no canvas", transform.GetObject().Path());
    return *canvas;
}

void Canvas::SetMode(CanvasMode mode)
{
    _mode = mode;
    _isRoleStale = true;
    FitToScreen();
}

Canvas& Canvas::RootCanvas() const
{
    const Canvas* parent = ParentCanvas();
    return parent ? parent->RootCanvas() : const_cast<Canvas&>(*this);
}

Camera* Canvas::GetCamera() const
{
    const Canvas& root = RootCanvas();
    if (root._mode == CanvasMode::Overlay)
        return nullptr;
    // Without a camera of its own, the root falls back to the main one.
    return root._camera ? root._camera.Get() : Camera::Main();
}

void Canvas::SetCamera(Camera* camera)
{
    _camera = camera;
}

void Canvas::FitToScreen()
{
    if (_mode != CanvasMode::Overlay || !IsRoot())
        return;

    const Vector2 screen(Screen::Size());
    const auto* scaler = GetComponent<CanvasScaler>();
    const float scale = scaler && scaler->IsEnabled() ? scaler->ScaleFor(screen) : 1.0f;

    RectTransform& rect = GetRectTransform();
    // On a 1920 by 1080 screen, a scale of 1.5 gives a size of 1280 by 720, which the local scale
    // brings back to the full screen. A pivot of 0.5 then lies at (960, 540).
    rect.SetSizeDelta(screen / scale);
    rect.SetAnchoredPosition(screen * rect.Pivot());
    if (GetTransform().LocalScale() != Vector3(scale))
        GetTransform().SetLocalScale(Vector3(scale));
}

void Canvas::OnCreate()
{
    CanvasPart::OnCreate();
    FitToScreen();
}

void Canvas::OnEnable()
{
    // OnDisable has cleared both role flags, so they must be worked out again.
    _isRoleStale = true;
    FitToScreen();
    Canvases::Add(*this);
}

void Canvas::OnDisable()
{
    _isOverlayRoot = false;
    _isWorldRoot = false;
    Canvases::Remove(*this);
}

void Canvas::RefreshRole()
{
    if (!std::exchange(_isRoleStale, false))
        return;
    const bool isRoot = IsRoot();
    _isOverlayRoot = isRoot && _mode == CanvasMode::Overlay;
    _isWorldRoot = isRoot && _mode == CanvasMode::World;
    // The renderer is added once and found again on later refreshes.
    if (_isWorldRoot && !GetComponent<WorldCanvasRenderer>())
        GetObject().AddComponent<WorldCanvasRenderer>();
}

CanvasMesh& Canvas::Mesh()
{
    if (!_mesh)
        _mesh = std::make_unique<CanvasMesh>();
    return *_mesh;
}

Canvas* Canvas::ParentCanvas() const
{
    // Starting from the parent keeps this canvas out of its own search.
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetObject().GetComponentInParent<Canvas>(Search::IncludeInactive) : nullptr;
}

const Canvas& Canvas::SortingCanvas() const
{
    // The walk ends at a canvas that overrides sorting or, failing that, at the root.
    const Canvas* parent = _overridesSorting ? nullptr : ParentCanvas();
    return parent ? parent->SortingCanvas() : *this;
}

}  // namespace engine
