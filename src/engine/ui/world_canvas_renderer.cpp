/*
 * Draws the batched quads of a world root canvas, and reports world bounds from the canvas
 * rectangle.
 */
#include "engine/ui/world_canvas_renderer.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_mesh.h"

namespace engine {

void WorldCanvasRenderer::OnCreate()
{
    _canvas = RequireComponent<Canvas>();
}

Bounds WorldCanvasRenderer::GetBounds() const
{
    const Rect area = _canvas ? _canvas->GetRectTransform().LocalRect() : Rect{};
    // Extents are half sizes: a 4 by 2 rectangle gives 2, 1 and 0.
    const Bounds local{{area.Center(), 0.0f}, {area.Size * 0.5f, 0.0f}};
    Bounds bounds = local.Transformed(GetTransform().LocalToWorld());
    // Added after the transform, so the margin stays in world units whatever the canvas's scale.
    bounds.Extents += Overhang;
    return bounds;
}

void WorldCanvasRenderer::Submit(DrawList& list)
{
    if (!_canvas || !_canvas->_isWorldRoot)
        return;
    for (const CanvasMesh::Batch& batch : _canvas->Mesh().Refresh(*_canvas)) {
        list.SetSorting(batch.Sorting.Layer, batch.Sorting.Order);
        batch.Quads.Submit(list, *batch.Surface, GetTransform().LocalToWorld());
    }
}

}  // namespace engine
