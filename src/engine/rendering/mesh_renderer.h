#pragma once

#include "engine/rendering/mesh.h"
#include "engine/rendering/renderer.h"

namespace engine {

/// Draws a mesh at its object's transform. Renderers with the same mesh, material and properties share a draw call.
class MeshRenderer final : public Renderer {
public:
    Mesh* GetMesh() const { return _mesh.Get(); }
    void SetMesh(Mesh* mesh);

    /// It is drawn as a part of combined static geometry, and so no longer follows its own transform.
    bool IsCombined() const;

    Bounds GetBounds() const override;
    void Submit(DrawList& list) override;
    bool HasShadowShape() const override { return true; }

    static void Describe(TypeBuilder<MeshRenderer>& type);

protected:
    std::string_view DefaultMaterialPath() const override { return "materials/toon.json"; }

private:
    friend class StaticCombiner;

    /// One slot's triangles in a combined mesh, which all its members own together.
    struct CombinedRange {
        std::shared_ptr<Mesh> Combined;
        Ref<const Material> Surface;
        int FirstIndex = 0;
        int IndexCount = 0;
    };

    Ref<Mesh> _mesh;
    Ref<Transform> _combinedRoot;
    std::vector<CombinedRange> _combinedRanges;
    std::vector<Ref<Material>> _combinedMaterials;  // the slots as they were when it was combined
};

}  // namespace engine
