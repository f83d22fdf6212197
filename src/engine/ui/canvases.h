#pragma once

#include "engine/core/ref.h"
#include "engine/ui/canvas_mesh.h"

namespace engine {

/// The enabled canvases, and their part in the frame.
class Canvases {
public:
    Canvases();

    static void Add(Canvas& canvas);
    static void Remove(Canvas& canvas);
    /// In the order of their creation, which settles ties in the sorting.
    static std::vector<Canvas*> Roots();

    /// Fits the overlays to the screen, and runs the layout.
    static void Update();

private:
    struct Draw {
        const CanvasMesh::Batch* Batch;
        const Matrix4* ToScreen;
    };

    void DrawOverlays(DrawList& list);

    std::vector<Ref<Canvas>> _enabled;  // by instance id
    std::vector<Draw> _draws;
};

}  // namespace engine
