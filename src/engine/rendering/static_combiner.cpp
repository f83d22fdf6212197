/*
 * Bakes the geometry of several renderers into one mesh per material, placed in the root's local
 * space. For each part of a source mesh, the loop finds the batch of its material, notes in the
 * renderer which stretch of that batch's indices is its own, and then appends the part. The batch
 * meshes are handed to the renderers while still empty and are filled at the end, once all objects
 * have been gathered.
 */
#include "engine/rendering/static_combiner.h"

#include "engine/core/error.h"
#include "engine/rendering/mesh_renderer.h"

#include <algorithm>

namespace engine {
namespace {

/// The geometry of one material while it is being gathered.
struct Batch {
    const Material* Surface = nullptr;
    std::shared_ptr<Mesh> Result = std::make_shared<Mesh>();
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<Vector2> UVs;
    std::vector<Color> Colors;
    std::vector<int> Indices;

    void Append(const Mesh& mesh, int part, const Matrix4& toRoot);
    void Finish() const;
};

void Batch::Append(const Mesh& mesh, int part, const Matrix4& toRoot)
{
    const glm::mat3 linear(toRoot);
    // Indices count from the source mesh's first vertex, so they are shifted by the vertices
    // already gathered. This has to be read before the loop below adds more.
    const int base = Count(Vertices);
    const std::span<const int> triangles = mesh.Triangles(part);
    // A negative determinant turns triangles inside out, so their last two corners swap places:
    // with a base of 10, the triangle 0, 1, 2 becomes 10, 12, 11.
    const bool isMirrored = glm::determinant(linear) < 0.0f;
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        Indices.push_back(base + triangles[i]);
        Indices.push_back(base + triangles[i + (isMirrored ? 2 : 1)]);
        Indices.push_back(base + triangles[i + (isMirrored ? 1 : 2)]);
    }

    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // which the plain matrix would not.
    const glm::mat3 normalsToRoot = glm::transpose(glm::inverse(linear));
    // Copies the vertices of the whole mesh, not just those this part uses, so that the indices
    // need no remapping. Streams the mesh lacks get a default value per vertex, which keeps all
    // the arrays equally long.
    for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
        Vertices.emplace_back(toRoot * Vector4(mesh.Vertices()[i], 1.0f));
        Normals.push_back(Normalized(normalsToRoot * (mesh.Normals().empty() ? Vectors::Up : mesh.Normals()[i])));
        UVs.push_back(mesh.UVs().empty() ? Vector2() : mesh.UVs()[i]);
        Colors.push_back(mesh.Colors().empty() ? Colors::White : mesh.Colors()[i]);
    }
}

void Batch::Finish() const
{
    Result->SetVertices(Vertices);
    Result->SetNormals(Normals);
    Result->SetUVs(UVs);
    Result->SetColors(Colors);
    Result->SetTriangles(Indices);
}

Batch& BatchOf(std::vector<Batch>& batches, const Material* material)
{
    // The reference holds only until the next call, since a new batch may move the others in
    // memory.
    const auto found = std::ranges::find(batches, material, &Batch::Surface);
    return found != batches.end() ? *found : batches.emplace_back(Batch{material});
}

}  // namespace

void StaticCombiner::Combine(std::span<const Ref<SceneObject>> objects, SceneObject& root)
{
    const Matrix4 worldToRoot = glm::inverse(root.GetTransform().LocalToWorld());
    std::vector<Batch> batches;
    for (const Ref<SceneObject>& object : objects) {
        MeshRenderer* renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
        if (!renderer || !renderer->GetMesh() || renderer->IsCombined())
            continue;

        renderer->_combinedRoot = root.GetTransform();
        renderer->_combinedMaterials = renderer->SharedMaterials();
        renderer->_combinedRanges.clear();
        const Mesh& mesh = *renderer->GetMesh();
        // Parts without a material are passed over and get no range, so a position in the ranges
        // is not a part number.
        for (int part = 0; part < mesh.PartCount(); ++part) {
            const Material* material = renderer->MaterialOfPart(part);
            if (!material)
                continue;
            Batch& batch = BatchOf(batches, material);
            // The range has to be noted before Append grows the batch. If 36 indices are already
            // there and the part has 24, it starts at 36 and counts 24.
            renderer->_combinedRanges.push_back(
                {batch.Result, material, Count(batch.Indices), Count(mesh.Triangles(part))});
            batch.Append(mesh, part, worldToRoot * object->GetTransform().LocalToWorld());
        }
    }
    for (const Batch& batch : batches)
        batch.Finish();
}

void StaticCombiner::Combine(SceneObject& root)
{
    std::vector<Ref<SceneObject>> objects;
    for (const Ref<MeshRenderer>& renderer : root.GetComponentsInChildren<MeshRenderer>())
        objects.emplace_back(renderer->GetObject());
    Combine(objects, root);
}

}  // namespace engine
