#pragma once

#include "engine/rendering/mesh.h"
#include "engine/rendering/renderer.h"

namespace engine {

/// Draws a mesh whose vertices follow bones: one transform in `_bones` for each of the mesh's bind poses.
///
/// Its bounds are the rest pose's at its own transform, grown to leave room for any clip.
class SkinnedMeshRenderer final : public Renderer {
public:
    Mesh* GetMesh() const { return _mesh.Get(); }
    void SetMesh(Mesh* mesh) { _mesh = mesh; }
    const std::vector<Ref<Transform>>& Bones() const { return _bones; }
    void SetBones(std::vector<Ref<Transform>> bones) { _bones = std::move(bones); }

    Bounds GetBounds() const override;
    void Submit(DrawList& list) override;
    bool HasShadowShape() const override { return true; }

    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);

protected:
    std::string_view DefaultMaterialPath() const override { return "materials/toon.json"; }

private:
    Ref<Mesh> _mesh;
    std::vector<Ref<Transform>> _bones;
};

}  // namespace engine
