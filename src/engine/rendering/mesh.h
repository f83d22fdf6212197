#pragma once

#include "engine/data/asset.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// The bones that move one vertex. The weights add up to 1.
struct BoneWeights {
    std::array<std::uint8_t, 4> Bones{};
    std::array<float, 4> Weights{};
};

/// Triangles whose front faces are clockwise, in one or more parts that each take a material.
///
/// A model owns the meshes of its file; one made at run time is a member of its maker or comes from Assets::Create.
/// Set the vertices first: every other list is empty or as long as theirs, and is checked against it.
class Mesh final : public Asset {
public:
    static constexpr int MaxBones = 64;

    Mesh() = default;

    void Clear();
    /// Works out the bounds. A different count drops the other lists and the triangles.
    void SetVertices(std::span<const Vector3> vertices);
    void SetNormals(std::span<const Vector3> normals);
    void SetUVs(std::span<const Vector2> uvs);
    void SetColors(std::span<const Color> colors);
    /// A bind pose leads from the mesh's space to its bone's.
    void SetSkin(std::span<const BoneWeights> weights, std::span<const Matrix4> bindPoses);
    void SetTriangles(std::span<const int> indices, int part = 0);
    void RecalculateNormals();

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    const std::vector<Vector3>& Normals() const { return _normals; }
    const std::vector<Vector2>& UVs() const { return _uvs; }
    const std::vector<Color>& Colors() const { return _colors; }
    const std::vector<BoneWeights>& Weights() const { return _weights; }
    const std::vector<Matrix4>& BindPoses() const { return _bindPoses; }
    /// Some vertex follows more than one bone, which takes a dearer shader.
    bool BlendsBones() const { return _blendsBones; }
    /// The indices of all parts, one part after the other.
    const std::vector<int>& Triangles() const { return _indices; }
    std::span<const int> Triangles(int part) const;
    /// Triangles() with each corner replaced by the first vertex in the same place with the same skin. A pass that
    /// needs only positions, such as the shadow casters', shades a shared corner once instead of once for each face.
    const std::vector<int>& PositionTriangles() const;
    int PartCount() const { return static_cast<int>(_partEnds.size()); }
    const Bounds& GetBounds() const { return _bounds; }

    /// Changes with every write.
    int Version() const { return _version; }

private:
    template <class T>
    void SetList(std::vector<T>& list, std::span<const T> values, std::string_view what);

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector2> _uvs;
    std::vector<Color> _colors;
    std::vector<BoneWeights> _weights;
    std::vector<Matrix4> _bindPoses;
    std::vector<int> _indices;
    std::vector<int> _partEnds;
    Bounds _bounds;
    mutable std::vector<int> _positionIndices;
    mutable int _positionIndicesVersion = -1;
    int _version = 0;
    bool _blendsBones = false;
};

}  // namespace engine
