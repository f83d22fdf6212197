/*
 * Turns one mesh of a glTF file into an engine mesh. The skin is found first, because it decides
 * whether the builder reads weights and which joints a vertex may follow. Each primitive then
 * appends its vertices to lists shared by the whole mesh and its triangles as a list of their own,
 * and the finished lists go to the mesh in one go. The vertex lists must grow in step, since one
 * index stands for the same vertex in all of them. Input that breaks a rule ends the import
 * through Fail.
 */
#include "engine/animation/gltf_import.h"

#include "engine/rendering/mesh.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

// The sRGB curve: a straight line near black and a power above it, so 0.5 becomes about 0.735.
// Negative input takes the straight line and never reaches the power.
float ToGamma(float linear)
{
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

/// The skin that the file's nodes give the mesh, if any. Bind poses belong to our meshes, so there can be only one.
const tinygltf::Skin* FindSkin(const tinygltf::Model& document, int mesh)
{
    // Empty means that no node has used the mesh yet, while -1 means that one used it without a
    // skin. Keeping these apart lets the loop also refuse a mesh that is used both with and
    // without a skin.
    std::optional<int> skin;
    for (const tinygltf::Node& node : document.nodes) {
        if (node.mesh != mesh)
            continue;
        if (skin && *skin != node.skin)
            Fail("mesh {} is used with different skins", mesh);
        skin = node.skin;
    }
    // A mesh that no node uses counts as unskinned.
    return skin.value_or(-1) < 0 ? nullptr : &GltfFile::Item(document.skins, *skin, "skin");
}

std::vector<Matrix4> ReadBindPoses(const GltfFile& file, const tinygltf::Skin& skin)
{
    if (Count(skin.joints) > Mesh::MaxBones)
        Fail("a skin has {} joints, and may have {}", skin.joints.size(), Mesh::MaxBones);
    // The identity needs no mirroring, since mirroring it from both sides gives the identity
    // again.
    if (skin.inverseBindMatrices < 0)
        return std::vector<Matrix4>(skin.joints.size(), Matrix4(1.0f));

    std::vector<Matrix4> poses = file.ReadMatrices(skin.inverseBindMatrices);
    if (poses.size() < skin.joints.size())
        Fail("a skin has fewer bind matrices than joints");
    // Surplus matrices are dropped, because AddWeights takes the number of poses as the number of
    // joints.
    poses.resize(skin.joints.size());
    // The mirror is its own inverse. The right one takes a vertex back into the file's space and
    // the left one brings the result into ours, so a pose that moves by (2, 3, 4) moves by (-2, 3,
    // 4) afterwards.
    const Matrix4 mirror = ComposeMatrix(Vectors::Zero, NoRotation, Vector3(Mirror::Vector));
    for (Matrix4& pose : poses)
        pose = mirror * pose * mirror;
    return poses;
}

BoneWeights ToBoneWeights(Vector4 joints, Vector4 weights, int jointCount)
{
    const float total = weights.x + weights.y + weights.z + weights.w;
    // Written as a negation so that a NaN total fails too.
    if (!(total > 0.0f))
        Fail("a skinned vertex has no weights");

    BoneWeights result;
    for (int i = 0; i < 4; ++i) {
        // An unused slot is skipped before its joint is checked, so whatever number the file left
        // there does no harm.
        if (weights[i] == 0.0f)
            continue;
        const int joint = TruncateToInt(joints[i]);
        if (joint < 0 || joint >= jointCount)
            Fail("a vertex follows joint {}, which its skin does not have", joint);
        result.Bones[i] = static_cast<std::uint8_t>(joint);
        // Dividing by the total makes the weights add up to 1: 0.5 and 0.25 become 2/3 and 1/3.
        result.Weights[i] = weights[i] / total;
    }
    return result;
}

/// Gathers a mesh's primitives into one set of lists.
class MeshBuilder {
public:
    MeshBuilder(const GltfFile& file, const tinygltf::Skin* skin)
        : _file(file), _isSkinned(skin), _bindPoses(skin ? ReadBindPoses(file, *skin) : std::vector<Matrix4>())
    {
    }

    void Add(const tinygltf::Primitive& primitive)
    {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
            Fail("only lists of triangles are supported");
        if (!primitive.attributes.contains("POSITION"))
            Fail("a primitive has no positions");

        // Where this primitive's vertices begin in the shared lists. Its count of positions is
        // what its other attributes must match, so positions are read first.
        const int first = Count(_vertices);
        for (Vector4 position : _file.ReadVectors(primitive.attributes.at("POSITION"), 3))
            _vertices.emplace_back(position * Mirror::Vector);
        const int count = Count(_vertices) - first;

        AddSurface(primitive, count);
        if (_isSkinned)
            AddWeights(primitive, count);
        AddTriangles(primitive, first, count);
    }

    std::unique_ptr<Mesh> Finish() const
    {
        auto mesh = std::make_unique<Mesh>();
        mesh->SetVertices(_vertices);
        mesh->SetUVs(_uvs);
        mesh->SetColors(_colors);
        if (_isSkinned)
            mesh->SetSkin(_weights, _bindPoses);
        // The faces must be set before RecalculateNormals can derive anything from them.
        for (int part = 0; part < Count(_parts); ++part)
            mesh->SetTriangles(_parts[part], part);
        if (std::ranges::find(_hasNormals, false) == _hasNormals.end()) {
            mesh->SetNormals(_normals);
            return mesh;
        }
        // Primitives share no vertices, so each that lacks normals takes them from its own faces, and the others keep
        // what the file gave them.
        mesh->RecalculateNormals();
        std::vector<Vector3> normals = mesh->Normals();
        // Where the file gave no normals, `_normals` holds only zeros as placeholders, so those
        // vertices keep the recalculated ones.
        for (std::size_t i = 0; i < normals.size(); ++i) {
            if (_hasNormals[i])
                normals[i] = _normals[i];
        }
        mesh->SetNormals(normals);
        return mesh;
    }

private:
    // A missing attribute yields `count` fallbacks instead of an empty list, which keeps the
    // vertex lists in step.
    std::vector<Vector4> Attribute(const tinygltf::Primitive& primitive, const std::string& name, int minWidth,
                                   int maxWidth, int count, Vector4 fallback = {}) const
    {
        const auto found = primitive.attributes.find(name);
        if (found == primitive.attributes.end())
            return std::vector<Vector4>(count, fallback);
        std::vector<Vector4> values = _file.ReadVectors(found->second, minWidth, maxWidth);
        if (Count(values) != count)
            Fail("{} has {} values for {} vertices", name, values.size(), count);
        return values;
    }

    Vector4 BaseColor(const tinygltf::Primitive& primitive) const
    {
        if (primitive.material < 0)
            return Vector4(1.0f);
        const std::vector<double>& factor = GltfFile::Item(_file.Document().materials, primitive.material, "material")
                                                .pbrMetallicRoughness.baseColorFactor;
        return factor.size() == 4 ? Vector4(factor[0], factor[1], factor[2], factor[3]) : Vector4(1.0f);
    }

    void AddSurface(const tinygltf::Primitive& primitive, int count)
    {
        _hasNormals.insert(_hasNormals.end(), count, primitive.attributes.contains("NORMAL"));
        for (Vector4 normal : Attribute(primitive, "NORMAL", 3, 3, count))
            _normals.emplace_back(normal * Mirror::Vector);
        for (Vector4 uv : Attribute(primitive, "TEXCOORD_0", 2, 2, count))
            _uvs.emplace_back(uv.x, 1.0f - uv.y);  // glTF's v runs down

        // The material's color is baked into the vertices. Both factors are linear, so they are
        // multiplied before the gamma curve; alpha stays linear.
        const Vector4 base = BaseColor(primitive);
        for (Vector4 color : Attribute(primitive, "COLOR_0", 3, 4, count, Vector4(1.0f))) {
            color *= base;
            _colors.emplace_back(ToGamma(color.r), ToGamma(color.g), ToGamma(color.b), color.a);
        }
    }

    void AddWeights(const tinygltf::Primitive& primitive, int count)
    {
        // Missing weights read as zeros and therefore fail in ToBoneWeights, while missing joints
        // read as joint 0.
        const std::vector<Vector4> joints = Attribute(primitive, "JOINTS_0", 4, 4, count);
        const std::vector<Vector4> weights = Attribute(primitive, "WEIGHTS_0", 4, 4, count);
        for (int i = 0; i < count; ++i)
            _weights.push_back(ToBoneWeights(joints[i], weights[i], Count(_bindPoses)));
    }

    void AddTriangles(const tinygltf::Primitive& primitive, int firstVertex, int vertexCount)
    {
        std::vector<int> indices(vertexCount);
        // Without indices, each three successive vertices form a triangle.
        if (primitive.indices < 0)
            std::iota(indices.begin(), indices.end(), 0);
        else
            indices = _file.ReadIndices(primitive.indices);
        if (indices.size() % 3 != 0)
            Fail("{} indices do not make whole triangles", indices.size());

        for (int& index : indices) {
            // Checked against the primitive's own vertices before the shift, so it cannot reach
            // into another's. After 100 earlier vertices, index 2 becomes 102.
            if (index < 0 || index >= vertexCount)
                Fail("a triangle uses vertex {} of {}", index, vertexCount);
            index += firstVertex;
        }
        // Mirroring turned the faces inside out.
        for (std::size_t i = 0; i < indices.size(); i += 3)
            std::swap(indices[i + 1], indices[i + 2]);
        _parts.push_back(std::move(indices));
    }

    // Only borrowed: the file must outlive the builder.
    const GltfFile& _file;
    bool _isSkinned;
    std::vector<Matrix4> _bindPoses;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<bool> _hasNormals;  // for each vertex
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<BoneWeights> _weights;
    // A list's position is its part number, so parts follow the order of the Add calls.
    std::vector<std::vector<int>> _parts;
};

}  // namespace

// `mesh` must be a valid index into the document's meshes, since it is used here without a check.
std::unique_ptr<Mesh> ImportMesh(const GltfFile& file, int mesh)
{
    MeshBuilder builder(file, FindSkin(file.Document(), mesh));
    for (const tinygltf::Primitive& primitive : file.Document().meshes[mesh].primitives)
        builder.Add(primitive);
    return builder.Finish();
}

}  // namespace engine
