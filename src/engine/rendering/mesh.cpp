/*
 * Stores a mesh's vertex lists and triangles, checks what is written to them and derives normals,
 * bounds and a position-only index list. SetVertices comes first, since its count is the one the
 * other lists are held to. The triangles of all parts lie in one list, and _partEnds tells where
 * each part stops. Writes raise _version, by which PositionTriangles knows whether its cached list
 * still fits.
 */
#include "engine/rendering/mesh.h"

#include "engine/core/error.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace engine {
namespace {

// Swaps the largest weight, with its bone, into slot 0. Weights of 0.2, 0.7, 0.1 and 0 become 0.7,
// 0.2, 0.1 and 0.
void PutHeaviestFirst(BoneWeights& vertex)
{
    const auto heaviest = std::ranges::max_element(vertex.Weights) - vertex.Weights.begin();
    std::swap(vertex.Weights[0], vertex.Weights[heaviest]);
    std::swap(vertex.Bones[0], vertex.Bones[heaviest]);
}

}  // namespace

void Mesh::Clear()
{
    _vertices.clear();
    _normals.clear();
    _uvs.clear();
    _colors.clear();
    _weights.clear();
    _bindPoses.clear();
    _indices.clear();
    _partEnds.clear();
    _bounds = {};
    _blendsBones = false;
    ++_version;
}

void Mesh::SetVertices(std::span<const Vector3> vertices)
{
    if (vertices.size() != _vertices.size())
        Clear();
    _vertices.assign(vertices.begin(), vertices.end());
    ++_version;
    if (vertices.empty())
        return;

    Vector3 min = vertices[0];
    Vector3 max = vertices[0];
    for (const Vector3& vertex : vertices) {
        min = glm::min(min, vertex);
        max = glm::max(max, vertex);
    }
    _bounds = Bounds::FromCorners(min, max);
}

template <class T>
void Mesh::SetList(std::vector<T>& list, std::span<const T> values, std::string_view what)
{
    // An empty list passes at any vertex count and removes the attribute.
    if (!values.empty() && values.size() != _vertices.size())
        Fail("a mesh of {} vertices cannot take {} {}", _vertices.size(), values.size(), what);
    list.assign(values.begin(), values.end());
    ++_version;
}

void Mesh::SetNormals(std::span<const Vector3> normals)
{
    SetList(_normals, normals, "normals");
}

void Mesh::SetUVs(std::span<const Vector2> uvs)
{
    SetList(_uvs, uvs, "texture coordinates");
}

void Mesh::SetColors(std::span<const Color> colors)
{
    SetList(_colors, colors, "colours");
}

void Mesh::SetSkin(std::span<const BoneWeights> weights, std::span<const Matrix4> bindPoses)
{
    if (Count(bindPoses) > MaxBones)
        Fail("a mesh may have {} bones, not {}", MaxBones, bindPoses.size());
    for (const BoneWeights& vertex : weights) {
        // All four bones count, also those with weight 0, so an unused slot must still name a bone
        // that has a bind pose.
        if (const int bone = std::ranges::max(vertex.Bones); bone >= Count(bindPoses))
            FailOutOfRange("bone", bone);
    }

    SetList(_weights, weights, "bone weights");
    _bindPoses.assign(bindPoses.begin(), bindPoses.end());
    // Has to precede the next line, which looks at slot 0 alone: 0.7 there means that the vertex
    // blends bones, 1.0 that it does not.
    std::ranges::for_each(_weights, PutHeaviestFirst);
    _blendsBones = std::ranges::any_of(_weights, [](const BoneWeights& vertex) { return vertex.Weights[0] < 0.999f; });
}

void Mesh::SetTriangles(std::span<const int> indices, int part)
{
    if (part < 0)
        FailOutOfRange("mesh part", part);
    if (indices.size() % 3 != 0)
        Fail("{} indices make no whole number of triangles", indices.size());
    for (int index : indices) {
        if (index < 0 || index >= Count(_vertices))
            FailOutOfRange("vertex index", index);
    }

    // Parts that were skipped become empty: with one part that ends at 6, writing part 2 first
    // makes the ends 6, 6 and 6.
    if (part >= PartCount())
        _partEnds.resize(static_cast<std::size_t>(part) + 1, Count(_indices));
    const int start = part > 0 ? _partEnds[part - 1] : 0;
    // Negative when the part shrinks. With ends 6 and 12, nine indices for part 0 give 9 - (6 - 0)
    // = 3, and the ends become 9 and 15.
    const int growth = Count(indices) - (_partEnds[part] - start);
    _indices.insert(_indices.erase(_indices.begin() + start, _indices.begin() + _partEnds[part]), indices.begin(),
                    indices.end());
    for (int later = part; later < PartCount(); ++later)
        _partEnds[later] += growth;
    ++_version;
}

void Mesh::RecalculateNormals()
{
    _normals.assign(_vertices.size(), Vectors::Zero);
    for (std::size_t i = 0; i < _indices.size(); i += 3) {
        const Vector3& first = _vertices[_indices[i]];
        // Kept at its full length, twice the triangle's area, so that larger faces weigh more in
        // the normal of a shared vertex.
        const Vector3 face = Cross(_vertices[_indices[i + 1]] - first, _vertices[_indices[i + 2]] - first);
        for (std::size_t corner = i; corner < i + 3; ++corner)
            _normals[_indices[corner]] += face;
    }
    // Normalized would take the normals of very small triangles for zero.
    for (Vector3& normal : _normals)
        normal = SqrLength(normal) > 0.0f ? normal / Length(normal) : Vectors::Up;
    ++_version;
}

const std::vector<int>& Mesh::PositionTriangles() const
{
    // Notes the current version and compares the one noted before. The initial -1 matches no
    // version, so the first call builds the list.
    if (std::exchange(_positionIndicesVersion, _version) == _version)
        return _positionIndices;

    // Bit for bit, so that the shared corner lands exactly where each of its copies would.
    struct Corner {
        std::array<std::uint32_t, 3> Position;
        std::array<std::uint8_t, 4> Bones;
        std::array<std::uint32_t, 4> Weights;

        auto operator<=>(const Corner&) const = default;
    };
    std::map<Corner, int> firsts;
    std::vector<int> twins(_vertices.size());
    for (std::size_t i = 0; i < _vertices.size(); ++i) {
        Corner corner{};
        std::memcpy(corner.Position.data(), &_vertices[i].x, sizeof(corner.Position));
        if (!_weights.empty()) {
            corner.Bones = _weights[i].Bones;
            std::memcpy(corner.Weights.data(), _weights[i].Weights.data(), sizeof(corner.Weights));
        }
        // An entry that is already there stays, so each vertex maps to the lowest index with the
        // same corner: if vertex 5 repeats vertex 2, twins[5] is 2.
        twins[i] = firsts.try_emplace(corner, static_cast<int>(i)).first->second;
    }
    _positionIndices.resize(_indices.size());
    std::ranges::transform(_indices, _positionIndices.begin(), [&](int index) { return twins[index]; });
    return _positionIndices;
}

std::span<const int> Mesh::Triangles(int part) const
{
    const int end = At(_partEnds, part);
    return {_indices.begin() + (part > 0 ? _partEnds[part - 1] : 0), _indices.begin() + end};
}

}  // namespace engine
