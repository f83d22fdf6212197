/*
 * Keeps the enabled canvases in order of instance id, and draws the overlay roots among them.
 * Update settles every canvas's role and fits the overlay roots before the layout runs, so the
 * layout works with their new sizes. DrawOverlays relies on those roles, and merges the batches of
 * all overlay roots into one list by sorting.
 */
#include "engine/ui/canvases.h"

#include "engine/core/per_engine.h"
#include "engine/rendering/graphics.h"
#include "engine/rendering/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

#include <algorithm>

namespace engine {

Canvases::Canvases()
{
    Graphics::OverlayRequested().Add(*this, &Canvases::DrawOverlays);
}

void Canvases::Add(Canvas& canvas)
{
    auto& enabled = PerEngine<Canvases>()._enabled;
    // Inserting at the lower bound keeps the list ordered without sorting it again.
    enabled.emplace(std::ranges::lower_bound(enabled, canvas.InstanceId(), {}, &ObjectHandle::InstanceId), canvas);
}

void Canvases::Remove(Canvas& canvas)
{
    std::erase(PerEngine<Canvases>()._enabled, Ref(canvas));
}

std::vector<Canvas*> Canvases::Roots()
{
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& canvas : PerEngine<Canvases>()._enabled) {
        if (canvas->IsRoot())
            roots.push_back(canvas.Get());
    }
    return roots;
}

void Canvases::Update()
{
    for (const Ref<Canvas>& canvas : PerEngine<Canvases>()._enabled) {
        canvas->RefreshRole();
        if (canvas->_isOverlayRoot)
            canvas->FitToScreen();
    }
    Layout::Update();
}

void Canvases::DrawOverlays(DrawList& list)
{
    _draws.clear();
    for (const Ref<Canvas>& canvas : _enabled) {
        if (!canvas->_isOverlayRoot)
            continue;
        for (const CanvasMesh::Batch& batch : canvas->Mesh().Refresh(*canvas)) {
            // The upper bound puts a batch behind those of equal sorting, so ties keep tree order
            // within a canvas and id order between canvases.
            const auto place =
                std::ranges::upper_bound(_draws, batch.Sorting, {}, [](Draw draw) { return draw.Batch->Sorting; });
            // Batches are pointed to, not copied. Later turns of the loop refresh other canvases'
            // meshes, so the pointers hold until they are submitted below.
            _draws.insert(place, {&batch, &canvas->GetTransform().LocalToWorld()});
        }
    }

    for (const auto& [batch, toScreen] : _draws) {
        // An overlay has no depth: what is turned out of its plane is pressed flat.
        Matrix4 flattened = *toScreen;
        // Clears the part of each column that feeds z, so every point lands at z = 0 with its x
        // and y unchanged.
        for (int column = 0; column < 4; ++column)
            flattened[column].z = 0.0f;
        batch->Quads.Submit(list, *batch->Surface, flattened);
    }
}

}  // namespace engine
