/*
 * Gives the nodes of the scene unique paths and turns them into object data. The constructor walks
 * down from the scene's roots and settles every path; ToObjectData walks the same nodes again and
 * relies on those paths for object names and bone references. Placements are mirrored into our
 * world on the way. The rule for names also serves the model's meshes and clips.
 */
#include "engine/animation/gltf_import.h"

#include <algorithm>

namespace engine {
namespace {

// Bounds the recursion in Place. Even a leaf recurses into its empty list of children, so 64
// levels of nodes pass and a node on the 65th fails.
constexpr int MaxDepth = 64;

// An empty list means that the file left the value out, and keeps the fallback whole.
template <int Size>
glm::vec<Size, float> ToVector(const std::vector<double>& numbers, glm::vec<Size, float> fallback)
{
    if (!numbers.empty() && numbers.size() != Size)
        Fail("a node's placement has {} numbers where {} belong", numbers.size(), Size);
    for (int i = 0; i < Count(numbers); ++i)
        fallback[i] = static_cast<float>(numbers[i]);
    return fallback;
}

struct NodePose {
    Vector3 Position;
    Quaternion Rotation;
    Vector3 Scale;
};

// Splits a column-major matrix into its parts. A rotation cannot hold a reflection, so a negative
// determinant is moved into the x scale: axes (-2, 0, 0), (0, 1, 0) and (0, 0, 1) give no rotation
// and the scale (-2, 1, 1).
NodePose Decompose(const std::vector<double>& matrix)
{
    if (matrix.size() != 16)
        Fail("a node's matrix has {} numbers", matrix.size());
    const auto column = [&](int i) { return Vector3(matrix[4 * i], matrix[4 * i + 1], matrix[4 * i + 2]); };
    const float handedness = Sign(Dot(Cross(column(0), column(1)), column(2)));
    const glm::mat3 axes(Normalized(column(0)) * handedness, Normalized(column(1)), Normalized(column(2)));
    return {column(3), glm::quat_cast(axes), {Length(column(0)) * handedness, Length(column(1)), Length(column(2))}};
}

NodePose PoseOf(const tinygltf::Node& node)
{
    // The file stores x, y, z, w, but the constructor takes w first.
    const Vector4 turn = ToVector<4>(node.rotation, {0.0f, 0.0f, 0.0f, 1.0f});
    NodePose pose{ToVector<3>(node.translation, Vectors::Zero), Quaternion(turn.w, turn.x, turn.y, turn.z),
                  ToVector<3>(node.scale, Vectors::One)};
    if (!node.matrix.empty())
        pose = Decompose(node.matrix);
    // Mirroring in x negates the position's x and the rotation's y and z. Scale runs along the
    // node's own axes and stays as it is.
    const Quaternion mirrored(pose.Rotation.w, Vector3(pose.Rotation.x, -pose.Rotation.y, -pose.Rotation.z));
    return {pose.Position * Vector3(Mirror::Vector), glm::normalize(mirrored), pose.Scale};
}

DataNode ToData(Vector3 vector)
{
    return DataNode::MakeList({double{vector.x}, double{vector.y}, double{vector.z}});
}

}  // namespace

std::string ClaimName(std::string wanted, std::string_view fallback, std::vector<std::string>& taken)
{
    std::ranges::replace_if(
        wanted, [](char letter) { return letter == '/' || letter == '#' || letter == ':'; }, '_');
    // This catches an empty name too. A name such as ".." would read as a step up in a path.
    if (wanted.find_first_not_of('.') == std::string::npos)
        wanted = fallback;

    // If "Arm" and "Arm_2" are taken, another "Arm" becomes "Arm_3".
    std::string name = wanted;
    for (int number = 2; std::ranges::count(taken, name) > 0; ++number)
        name = fmt::format("{}_{}", wanted, number);
    return taken.emplace_back(std::move(name));
}

GltfTree::GltfTree(const GltfFile& file)
    : _document(file.Document()),
      // A file without a scene is a library of meshes and clips, and places nothing.
      _roots(_document.scenes.empty()
                 ? std::vector<int>()
                 : GltfFile::Item(_document.scenes, std::max(_document.defaultScene, 0), "scene").nodes),
      _paths(_document.nodes.size())
{
    // PathOf checks against `_paths`, so that list must have its full size before this walk.
    Place(_roots, "", 0);
}

void GltfTree::Place(const std::vector<int>& nodes, const std::string& prefix, int depth)
{
    if (depth > MaxDepth)
        Fail("the nodes are nested more than {} deep", MaxDepth);

    // Names need to differ only among siblings, as the prefix tells the rest apart.
    std::vector<std::string> siblings;
    for (int index : nodes) {
        // PathOf also throws for an index outside the list, which the direct access below relies
        // on.
        if (PathOf(index))
            Fail("node {} appears twice in the scene", index);
        const tinygltf::Node& node = _document.nodes[index];
        // Set before descending, so that a cycle meets a node that already has a path and fails.
        _paths[index] = prefix + ClaimName(node.name, "Node", siblings);
        Place(node.children, *_paths[index] + "/", depth + 1);
    }
}

DataNode GltfTree::ToObjectData(const std::vector<std::string>& meshReferences) const
{
    DataNode root = DataNode::MakeMap();
    root.Set("children", ChildrenData(_roots, meshReferences));
    return root;
}

DataNode GltfTree::ChildrenData(const std::vector<int>& nodes, const std::vector<std::string>& meshReferences) const
{
    DataNode children = DataNode::MakeMap();
    for (int index : nodes) {
        const tinygltf::Node& node = _document.nodes[index];
        const std::string& path = *_paths[index];
        const NodePose pose = PoseOf(node);

        // The last piece of the path is the claimed name. For a root, rfind finds nothing and
        // adding 1 wraps to 0, which takes the whole path.
        DataNode& object = children.Set(path.substr(path.rfind('/') + 1), DataNode::MakeMap());
        object.Set("position", ToData(pose.Position));
        object.Set("rotation", ToData(ToEuler(pose.Rotation)));
        object.Set("scale", ToData(pose.Scale));
        if (node.mesh >= 0)
            object.Set("components", RendererData(index, meshReferences));
        if (!node.children.empty())
            object.Set("children", ChildrenData(node.children, meshReferences));
    }
    return children;
}

DataNode GltfTree::RendererData(int index, const std::vector<std::string>& meshReferences) const
{
    const tinygltf::Node& node = _document.nodes[index];
    DataNode components = DataNode::MakeMap();
    DataNode& renderer = components.Set(node.skin < 0 ? "MeshRenderer" : "SkinnedMeshRenderer", DataNode::MakeMap());
    renderer.Set("_mesh", GltfFile::Item(meshReferences, node.mesh, "mesh"));
    const std::size_t partCount = _document.meshes[node.mesh].primitives.size();
    // One material for each primitive, as each becomes a part of the mesh.
    renderer.Set("_materials", DataNode::MakeList(std::vector<DataNode>(partCount, "materials/toon.json")));
    if (node.skin < 0)
        return components;

    // One step up for the object itself and one for each slash: from "Body/Skin", the joint
    // "Hips/Leg" is "../../Hips/Leg".
    std::string toRoot = "../";
    for (char letter : *_paths[index])
        toRoot += letter == '/' ? "../" : "";
    DataNode& bones = renderer.Set("_bones", DataNode::MakeList());
    // The order must stay that of the skin, because vertices and bind poses refer to joints by
    // position.
    for (int joint : GltfFile::Item(_document.skins, node.skin, "skin").joints) {
        if (!PathOf(joint))
            Fail("the joint at node {} is not in the scene", joint);
        bones.Append(toRoot + *PathOf(joint));
    }
    return components;
}

}  // namespace engine
