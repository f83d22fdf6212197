/*
 * Submits a skinned mesh with one matrix per bone, and gives bounds that need no look at the
 * bones. Submit builds the pose once in a buffer shared within the engine, then passes it with
 * each part that has a material.
 */
#include "engine/rendering/skinned_mesh_renderer.h"

#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/draw_list.h"

#include <algorithm>

namespace engine {
namespace {

struct Scratch {
    std::vector<Matrix4> Pose;
};

}  // namespace

Bounds SkinnedMeshRenderer::GetBounds() const
{
    const Mesh* mesh = _mesh.Get();
    Bounds rest = mesh ? mesh->GetBounds() : Bounds();
    // The largest half size is added on every axis: (1, 2, 0.5) becomes (3, 4, 2.5).
    rest.Extents += std::max({rest.Extents.x, rest.Extents.y, rest.Extents.z});
    return rest.Transformed(GetTransform().LocalToWorld());
}

void SkinnedMeshRenderer::Submit(DrawList& list)
{
    const Mesh* mesh = _mesh.Get();
    if (!mesh)
        return;
    if (_bones.size() != mesh->BindPoses().size())
        Fail("{} has {} bones, and its mesh {}", GetObject().Path(), _bones.size(), mesh->BindPoses().size());

    std::vector<Matrix4>& pose = PerEngine<Scratch>().Pose;
    pose.clear();
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        const Transform* bone = _bones[i].Get();
        // The bind pose applies first, then the bone's place in the world. A missing bone falls
        // back to this object's own transform.
        pose.push_back(bone ? bone->LocalToWorld() * mesh->BindPoses()[i] : GetTransform().LocalToWorld());
    }
    for (int part = 0; part < mesh->PartCount(); ++part) {
        if (const Material* material = MaterialOfPart(part))
            list.AddSkinnedMesh(*mesh, part, *material, pose);
    }
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type)
{
    type.Base<Renderer>();
    type.Field("_mesh", &SkinnedMeshRenderer::_mesh);
    type.Field("_bones", &SkinnedMeshRenderer::_bones);
}

}  // namespace engine
