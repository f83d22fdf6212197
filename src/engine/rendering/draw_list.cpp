/*
 * Collects what one pass draws and puts it in drawing order. Reset starts a list, BeginRenderer
 * and the setters fill the template _next, and each Add call copies that into an item, so settings
 * must come before the geometry they apply to. ReduceToCasters and Sort change _order, a list of
 * positions in _items, and the items themselves never move. A shadow pass must reduce before it
 * sorts, since the sort keys read the material and state that reducing replaces.
 */
#include "engine/rendering/draw_list.h"

#include "engine/core/error.h"
#include "engine/rendering/mesh.h"
#include "engine/rendering/renderer.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

// The sign of the determinant: negative when an odd number of axes is flipped, as with a scale of
// (-1, 1, 1).
bool Mirrors(const Matrix4& matrix)
{
    return Dot(Vector3(matrix[0]), Cross(Vector3(matrix[1]), Vector3(matrix[2]))) < 0.0f;
}

/// Brings together what can share a draw call. Ids, unlike addresses, give every run the same order.
///
/// An instanced draw groups by its mesh and part before its material, so that equal copies of a material lie side by
/// side; the others group by material and keep the order in which they were added.
auto BatchKey(const DrawList::Item& item)
{
    using Kind = DrawList::Kind;
    const bool isInstanced = item.Type == Kind::Mesh || item.Type == Kind::SkinnedMesh;
    // The zeros keep mesh and part out of the early comparison for kinds that are not instanced.
    // Depth is absent, so opaque items are not ordered by distance.
    return std::tuple(item.State.Queue, item.Type, item.Surface->GetShader().InstanceId(), item.Surface->KeywordBits(),
                      isInstanced ? item.Shape->InstanceId() : 0, isInstanced ? item.FirstIndex : 0,
                      item.Surface->InstanceId(), item.Shape ? item.Shape->InstanceId() : 0, item.IsMirrored,
                      item.ReceivesShadows, item.FirstIndex);
}

// Depth is negated so that, with the rest equal, the farther item is painted first: -10 sorts
// before -4.
auto PaintingKey(const DrawList::Item& item)
{
    return std::tuple(item.SortingLayer, item.SortingOrder, item.State.Queue, -item.Depth);
}

bool IsOpaque(const DrawList::Item& item)
{
    return item.State.Queue <= RenderQueue::LastOpaque;
}

}  // namespace

void DrawList::AddTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Material& material,
                            const Texture* texture, const Matrix4* toWorld)
{
    const int firstIndex = Count(_indices);
    for (int index : indices) {
        if (index < 0 || index >= Count(vertices))
            FailOutOfRange("vertex index", index);
        // The vertices are appended later, in FinishTriangles, so their count is still the offset
        // of this batch: after 100 vertices, index 2 becomes 102.
        _indices.push_back(Count(_vertices) + index);
    }
    FinishTriangles(vertices, firstIndex, material, texture, toWorld);
}

void DrawList::AddQuads(std::span<const Vertex> vertices, const Material& material, const Texture* texture,
                        const Matrix4* toWorld)
{
    const int firstIndex = Count(_indices);
    // The division leaves out vertices beyond the last full four.
    for (int quad = 0; quad < Count(vertices) / 4; ++quad) {
        // Two triangles that share the diagonal from corner 0 to corner 2. After 100 vertices, the
        // second quad gets 104, 105, 106, 104, 106, 107.
        for (int corner : {0, 1, 2, 0, 2, 3})
            _indices.push_back(Count(_vertices) + 4 * quad + corner);
    }
    FinishTriangles(vertices, firstIndex, material, texture, toWorld);
}

void DrawList::AddMesh(const Mesh& mesh, int part, const Material& material, const Matrix4& toWorld)
{
    AddRange(Kind::Mesh, mesh, mesh.Triangles(part), material, {&toWorld, 1});
}

void DrawList::AddSkinnedMesh(const Mesh& mesh, int part, const Material& material, std::span<const Matrix4> bones)
{
    // One matrix for each bind pose, and at least one, because AddRange reads the first.
    if (bones.empty() || bones.size() != mesh.BindPoses().size())
        Fail("the mesh {} has {} bones, not {}", mesh.Name(), mesh.BindPoses().size(), bones.size());
    AddRange(Kind::SkinnedMesh, mesh, mesh.Triangles(part), material, bones);
}

void DrawList::AddCombinedMesh(const Mesh& mesh, int firstIndex, int indexCount, const Material& material,
                               const Matrix4& toWorld)
{
    AddRange(Kind::CombinedMesh, mesh, std::span(mesh.Triangles()).subspan(firstIndex, indexCount), material,
             {&toWorld, 1});
}

void DrawList::SetSorting(int layer, int order)
{
    _next.SortingLayer = layer;
    _next.SortingOrder = order;
}

void DrawList::Reset(const View& view)
{
    _view = view;
    // Clears clip and sorting too, so that nothing carries over from the previous use of the list.
    _next = {};
    _items.clear();
    _order.clear();
    _vertices.clear();
    _indices.clear();
    _matrices.clear();
}

void DrawList::BeginRenderer(const Renderer& renderer, const Bounds& bounds)
{
    // Distance along the view direction, not to the eye. A NaN would break the strict ordering
    // that Sort needs, so it becomes 0 below.
    const float depth = Dot(bounds.Center - _view.Position, _view.Forward);
    // Replaces the whole template, so a clip or sorting set for the renderer before ends here. The
    // properties are kept by pointer and must last until the list is drawn.
    _next = {.Properties = renderer.Properties().IsEmpty() ? nullptr : &renderer.Properties(),
             .ReceivesShadows = renderer.ReceivesShadows(),
             .SortingLayer = renderer.SortingLayer(),
             .SortingOrder = renderer.SortingOrder(),
             .Depth = std::isnan(depth) ? 0.0f : depth};
}

void DrawList::ReduceToCasters(const Material& material)
{
    // Must come before the loop, which overwrites the states tested here. Only positions are
    // erased; the items stay, so the remaining positions remain valid.
    std::erase_if(_order, [this](int index) { return !IsOpaque(_items[index]) || !_items[index].State.DepthWrite; });
    const RenderState state = material.State();
    for (Item& item : _items) {
        // Two-sidedness is kept from the original material, so that a two-sided surface casts from
        // both sides.
        const bool isTwoSided = item.State.TwoSided;
        item.Surface = &material;
        item.State = state;
        item.State.TwoSided = isTwoSided;
        item.Properties = nullptr;
        item.ReceivesShadows = false;
        item.UsesPositionsOnly = true;
    }
}

void DrawList::Sort()
{
    // Opaque items come first, and keys are compared only within one group. The position breaks
    // ties, so equal items keep the order in which they were added although this sort is not
    // stable.
    std::ranges::sort(_order, [this](int first, int second) {
        const Item& a = _items[first];
        const Item& b = _items[second];
        if (IsOpaque(a) != IsOpaque(b))
            return IsOpaque(a);
        if (IsOpaque(a))
            return std::pair(BatchKey(a), first) < std::pair(BatchKey(b), second);
        return std::pair(PaintingKey(a), first) < std::pair(PaintingKey(b), second);
    });
}

DrawList::Item& DrawList::Add(Kind kind, const Material& material)
{
    const RenderState state = material.State();
    // Taken before the item is appended, so the count is the new item's position.
    _order.push_back(Count(_items));
    Item& item = _items.emplace_back(_next);
    item.Type = kind;
    item.Surface = &material;
    item.State = state;
    return item;
}

void DrawList::AddRange(Kind kind, const Mesh& mesh, std::span<const int> indices, const Material& material,
                        std::span<const Matrix4> matrices)
{
    if (indices.empty())
        return;
    Item& item = Add(kind, material);
    item.Shape = &mesh;
    // The distance from the start of the mesh's indices, so the span must be a part of that same
    // array. A part that begins at index 300 gives 300.
    item.FirstIndex = static_cast<int>(indices.data() - mesh.Triangles().data());
    item.IndexCount = Count(indices);
    item.FirstMatrix = Count(_matrices);
    item.MatrixCount = Count(matrices);
    // For a skinned mesh the first bone decides for the whole draw.
    item.IsMirrored = Mirrors(matrices[0]);
    _matrices.insert(_matrices.end(), matrices.begin(), matrices.end());
}

void DrawList::FinishTriangles(std::span<const Vertex> vertices, int firstIndex, const Material& material,
                               const Texture* texture, const Matrix4* toWorld)
{
    // No index was added, so neither vertices nor an item are stored.
    if (firstIndex == Count(_indices))
        return;
    // The iterator that insert returns points at the first new vertex even after the storage has
    // moved, so only the copies are transformed.
    const auto added = _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    if (toWorld) {
        for (Vertex& vertex : std::span(added, vertices.size()))
            vertex.Position = Vector3(*toWorld * Vector4(vertex.Position, 1.0f));
    }

    Item& item = Add(Kind::Triangles, material);
    item.MainTexture = texture;
    item.FirstIndex = firstIndex;
    item.IndexCount = Count(_indices) - firstIndex;
    // A two-sided item is never marked as mirrored, so mirrored and plain ones can share a draw
    // call.
    item.IsMirrored = toWorld && !item.State.TwoSided && Mirrors(*toWorld);
}

}  // namespace engine
