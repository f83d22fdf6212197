/*
 * Builds a model from the bytes of a .glb file and finds its parts by name. Import parses the
 * file, lays out its tree, converts clips and meshes, and writes the object data last, because
 * that needs the final mesh names. The parsed file and the tree live only during the import.
 */
#include "engine/animation/model.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/gltf_import.h"
#include "engine/rendering/mesh.h"

namespace engine {
namespace {

template <class Part>
Part* FindNamed(const std::vector<std::unique_ptr<Part>>& parts, std::string_view name)
{
    const auto found = std::ranges::find(parts, name, &Part::Name);
    return found == parts.end() ? nullptr : found->get();
}

}  // namespace

Model::Model(std::vector<std::unique_ptr<Mesh>> meshes, std::vector<std::unique_ptr<AnimationClip>> clips,
             DataNode objectData)
    : _meshes(std::move(meshes)), _clips(std::move(clips)), _objectData(std::move(objectData))
{
}

// Defined here because the header only declares the mesh and clip types, and deleting them needs
// their full definitions.
Model::~Model() = default;

std::unique_ptr<Asset> Model::Import(std::string_view path, std::string_view bytes)
{
    const GltfFile file(bytes);
    const GltfTree tree(file);
    const tinygltf::Model& document = file.Document();

    // Clips choose first, since controllers ask for them by name.
    std::vector<std::string> partNames;
    std::vector<std::unique_ptr<AnimationClip>> clips;
    for (int i = 0; i < Count(document.animations); ++i) {
        clips.push_back(ImportClip(file, tree, i));
        clips.back()->SetName(ClaimName(document.animations[i].name, "Clip", partNames));
    }

    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<std::string> meshReferences;
    for (int i = 0; i < Count(document.meshes); ++i) {
        meshes.push_back(ImportMesh(file, i));
        // Clips and meshes share one list of names, so a mesh "Run" beside a clip "Run" becomes
        // "Run_2" and FindPart has one answer for each name.
        meshes.back()->SetName(ClaimName(document.meshes[i].name, "Mesh", partNames));
        // The tree looks these up by the file's mesh index, so the order must match the
        // document's.
        meshReferences.push_back(fmt::format("{}#{}", path, meshes.back()->Name()));
    }

    DataNode root = tree.ToObjectData(meshReferences);
    if (!clips.empty()) {
        DataNode& animator = root.Set("components", DataNode::MakeMap()).Set("Animator", DataNode::MakeMap());
        animator.Set("_model", std::string(path));
    }
    return std::make_unique<Model>(std::move(meshes), std::move(clips), std::move(root));
}

Mesh* Model::FindMesh(std::string_view name) const
{
    return FindNamed(_meshes, name);
}

AnimationClip* Model::FindClip(std::string_view name) const
{
    return FindNamed(_clips, name);
}

Object* Model::FindPart(std::string_view name)
{
    if (Mesh* mesh = FindMesh(name))
        return mesh;
    return FindClip(name);
}

}  // namespace engine
