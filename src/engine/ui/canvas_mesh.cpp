/*
 * Turns the graphics under a root canvas into batches of quads in the root's space. Each refresh
 * scans the tree and compares what it finds with the sources kept from the last one; a single
 * difference rebuilds all the batches. Neighbours in tree order share a batch while their sorting
 * and material match.
 */
#include "engine/ui/canvas_mesh.h"

#include "engine/core/per_engine.h"
#include "engine/rendering/material.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

/// Cuts quads in their own space, to a rectangle in the root's.
std::vector<FlatQuad> Clipped(std::vector<FlatQuad> quads, const Rect& clip, const Matrix4& toRoot)
{
    // Moves each clip edge into the quads' own space, where it keeps the points whose dot product
    // with the normal is at least the offset. With a scale of 2, a translation of 10 and a clip
    // from 0 to 50, x is kept from -5 to 20.
    for (int axis = 0; axis < 2; ++axis) {
        const Vector2 normal(toRoot[0][axis], toRoot[1][axis]);
        CutQuads(quads, normal, clip.Min[axis] - toRoot[3][axis]);
        CutQuads(quads, -normal, toRoot[3][axis] - clip.Max()[axis]);
    }
    return quads;
}

}  // namespace

std::span<const CanvasMesh::Batch> CanvasMesh::Refresh(const Canvas& root)
{
    if (CollectSources(root)) {
        _batchCount = 0;
        for (const Source& source : _sources)
            Add(source);
    }
    return std::span(_batches).first(_batchCount);
}

bool CanvasMesh::CollectSources(const Canvas& root)
{
    bool hasChanged = false;
    std::size_t count = 0;
    for (const auto& [graphic, area, place] : PerEngine<CanvasScan>().Run(root, CanvasScan::Purpose::Drawing)) {
        const Color tint = graphic->GetColor() * graphic->Tint() * Color(1.0f, 1.0f, 1.0f, place.Alpha);
        // A material of its own may draw what the colour does not show, such as a stencil.
        if (tint.a <= 0.0f && !graphic->_material)
            continue;

        // Must come before the revision is read, as making the quads again raises it.
        graphic->RefreshQuads(area);
        const Source source{graphic, graphic->Revision(), tint, graphic->GetMaterial(), place};
        if (count == _sources.size())
            _sources.emplace_back();
        // Slots are compared by position, so a graphic added early in the tree shifts those behind
        // it and counts as a change.
        if (_sources[count] != source) {
            _sources[count] = source;
            hasChanged = true;
        }
        ++count;
    }

    // Catches graphics gone from the end of the list, when all the slots before them still match.
    hasChanged |= count != _sources.size();
    _sources.resize(count);
    return hasChanged;
}

void CanvasMesh::Add(const Source& source)
{
    const CanvasPlace& place = source.Place;
    Batch* batch = _batchCount > 0 ? &_batches[_batchCount - 1] : nullptr;
    // Only the last batch can take more quads. Joining an earlier one would draw this graphic
    // beneath what lies between them.
    if (!batch || batch->Sorting != place.Sorting || batch->Surface != source.Surface) {
        if (_batchCount == _batches.size())
            _batches.emplace_back();
        batch = &_batches[_batchCount++];
        batch->Sorting = place.Sorting;
        batch->Surface = source.Surface;
        batch->Quads.Clear();
    }

    const std::vector<FlatQuad>& quads = source.Owner->_quads;
    if (place.Clip)
        batch->Quads.Add(Clipped(quads, *place.Clip, place.ToRoot), source.Tint, place.ToRoot);
    else
        batch->Quads.Add(quads, source.Tint, place.ToRoot);
}

}  // namespace engine
