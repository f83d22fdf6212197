#pragma once

#include "engine/data/asset.h"
#include "engine/data/data_node.h"

#include <memory>
#include <vector>

namespace engine {

class AnimationClip;
class Mesh;

/// A binary glTF file. Its meshes and clips are parts, "models/grunt.glb#Body", and an original can extend it as a tree
/// of objects with renderers and, if it has clips, an animator at the root. See docs/engine/models.md.
class Model final : public Asset {
public:
    Model(std::vector<std::unique_ptr<Mesh>> meshes, std::vector<std::unique_ptr<AnimationClip>> clips,
          DataNode objectData);
    ~Model() override;

    /// The importer of ".glb" files.
    static std::unique_ptr<Asset> Import(std::string_view path, std::string_view bytes);

    // Both are null for an unknown name.
    Mesh* FindMesh(std::string_view name) const;
    AnimationClip* FindClip(std::string_view name) const;

    Object* FindPart(std::string_view name) override;
    const DataNode* ObjectData() const override { return &_objectData; }

private:
    std::vector<std::unique_ptr<Mesh>> _meshes;
    std::vector<std::unique_ptr<AnimationClip>> _clips;
    DataNode _objectData;
};

}  // namespace engine
