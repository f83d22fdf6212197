#pragma once

#include "engine/text/flat_mesh.h"
#include "engine/ui/canvas_scan.h"

namespace engine {

/// The vertices of all that is under one root canvas, in that canvas's own space. They are written again only when
/// something in the canvas has changed, so a canvas that merely moves, as a health bar does, keeps them.
class CanvasMesh {
public:
    struct Batch {
        CanvasSorting Sorting;
        Ref<Material> Surface;
        FlatMesh Quads;
    };

    /// Brings the batches up to date, and returns them in tree order.
    std::span<const Batch> Refresh(const Canvas& root);

private:
    /// All that a graphic's vertices depend on.
    struct Source {
        Ref<Graphic> Owner;
        int Revision = 0;
        Color Tint;
        Ref<Material> Surface;
        CanvasPlace Place;

        friend bool operator==(const Source&, const Source&) = default;
    };

    /// Says whether anything has changed.
    bool CollectSources(const Canvas& root);
    void Add(const Source& source);

    std::vector<Source> _sources;
    std::vector<Batch> _batches;  // those past the count only keep their memory
    std::size_t _batchCount = 0;
};

}  // namespace engine
