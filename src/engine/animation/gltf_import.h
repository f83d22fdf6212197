#pragma once

#include "engine/animation/gltf_file.h"
#include "engine/data/data_node.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace engine {

class AnimationClip;
class Mesh;

/// The nodes of a file's scene as a tree of objects.
class GltfTree {
public:
    /// Throws unless the nodes form a tree.
    explicit GltfTree(const GltfFile& file);

    /// From the model's root; none for a node outside the scene.
    const std::optional<std::string>& PathOf(int node) const { return GltfFile::Item(_paths, node, "node"); }
    /// `meshReferences` name the file's meshes as data refers to them.
    DataNode ToObjectData(const std::vector<std::string>& meshReferences) const;

private:
    void Place(const std::vector<int>& nodes, const std::string& prefix, int depth);
    DataNode ChildrenData(const std::vector<int>& nodes, const std::vector<std::string>& meshReferences) const;
    DataNode RendererData(int node, const std::vector<std::string>& meshReferences) const;

    const tinygltf::Model& _document;
    std::vector<int> _roots;
    std::vector<std::optional<std::string>> _paths;
};

/// Each primitive becomes a part.
std::unique_ptr<Mesh> ImportMesh(const GltfFile& file, int mesh);
std::unique_ptr<AnimationClip> ImportClip(const GltfFile& file, const GltfTree& tree, int animation);

/// A name that paths and references can hold and that `taken` lacks, to which it is added.
std::string ClaimName(std::string wanted, std::string_view fallback, std::vector<std::string>& taken);

}  // namespace engine
