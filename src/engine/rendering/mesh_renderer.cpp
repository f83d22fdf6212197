/*
 * Submits a mesh part by part at the object's transform or, while IsCombined holds, the stored
 * ranges of combined meshes at the root's transform. Setting another mesh drops those ranges for
 * good.
 */
#include "engine/rendering/mesh_renderer.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/draw_list.h"

#include <algorithm>

namespace engine {

void MeshRenderer::SetMesh(Mesh* mesh)
{
    if (_mesh != mesh)
        _combinedRanges.clear();
    _mesh = mesh;
}

bool MeshRenderer::IsCombined() const
{
    if (_combinedRanges.empty() || !_combinedRoot)
        return false;
    // SharedMaterials returns the renderer's own copies once they exist, so OwnMaterials also ends
    // the combined drawing. The ranges stay, and count again if the old materials return to the
    // slots.
    return std::ranges::equal(SharedMaterials(), _combinedMaterials);
}

Bounds MeshRenderer::GetBounds() const
{
    const Mesh* mesh = _mesh.Get();
    return (mesh ? mesh->GetBounds() : Bounds()).Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::Submit(DrawList& list)
{
    if (IsCombined()) {
        for (const CombinedRange& range : _combinedRanges) {
            list.AddCombinedMesh(*range.Combined, range.FirstIndex, range.IndexCount, *range.Surface,
                                 _combinedRoot->LocalToWorld());
        }
        return;
    }

    const Mesh* mesh = _mesh.Get();
    for (int part = 0; mesh && part < mesh->PartCount(); ++part) {
        if (const Material* material = MaterialOfPart(part))
            list.AddMesh(*mesh, part, *material, GetTransform().LocalToWorld());
    }
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type)
{
    type.Base<Renderer>();
    type.Field("_mesh", &MeshRenderer::_mesh);
}

}  // namespace engine
