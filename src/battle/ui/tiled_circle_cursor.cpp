/*
 * Builds a ring of tiles as one closed strip of vertex pairs and hands it to the MeshRenderer.
 * Draw runs at creation and whenever a setter really changes a size: PlaceVertices fills the
 * vertex and UV lists tile by tile, JoinPairs derives the triangles from their order, and then the
 * mesh is refilled. The lists are members that are cleared and reused, so the three steps must
 * keep this order.
 */
#include "battle/ui/tiled_circle_cursor.h"

#include "engine/core/error.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/mesh_renderer.h"

#include <algorithm>

namespace battle {

using namespace engine;

void TiledCircleCursor::Describe(TypeBuilder<TiledCircleCursor>& type)
{
    type.Requires<MeshRenderer>();
    type.Field("TileCount", &TiledCircleCursor::TileCount);
    type.Field("Resolution", &TiledCircleCursor::Resolution);
    type.Field("_radius", &TiledCircleCursor::_radius);
    type.Field("_thickness", &TiledCircleCursor::_thickness);
    type.Field("_fillRatio", &TiledCircleCursor::_fillRatio);
}

Color TiledCircleCursor::GetColor() const
{
    return RequireComponent<MeshRenderer>().OwnMaterial().MainColor();
}

void TiledCircleCursor::SetColor(Color color)
{
    RequireComponent<MeshRenderer>().OwnMaterial().SetMainColor(color);
}

void TiledCircleCursor::OnCreate()
{
    MeshRenderer& renderer = RequireComponent<MeshRenderer>();
    renderer.SetMesh(&_mesh);
    renderer.SetCastsShadows(false);
    renderer.SetReceivesShadows(false);
    Draw();
}

void TiledCircleCursor::Resize(float& size, float value)
{
    // The new value is stored before the comparison decides, so Draw already sees it, and setting
    // the same value again costs no rebuild.
    if (std::exchange(size, value) != value)
        Draw();
}

void TiledCircleCursor::Draw()
{
    // PlaceVertices divides by Resolution + 1, which would be zero at -1.
    if (Resolution < 0)
        FailOutOfRange("ring resolution", Resolution);

    PlaceVertices();
    JoinPairs();
    _mesh.Clear();
    _mesh.SetVertices(_vertices);
    _mesh.SetUVs(_uv);
    _mesh.SetTriangles(_indices);
    _mesh.RecalculateNormals();
}

void TiledCircleCursor::PlaceVertices()
{
    // With 8 tiles, a fill ratio of 0.5 and a resolution of 3, a tile's sector is 45 degrees, its
    // arc 22.5, and its five pairs stand 5.625 degrees apart.
    const float tileAngle = 2.0f * Pi / static_cast<float>(TileCount);
    const float halfArc = tileAngle * Clamp01(_fillRatio) * 0.5f;
    const float step = 2.0f * halfArc / static_cast<float>(Resolution + 1);

    // A cap is half a disc as wide as the ring, cut off where it would meet the next tile's.
    const float halfThickness = _thickness * 0.5f;
    // The test keeps the argument of asin below 1; a ring too thick for its radius gets a quarter
    // turn instead.
    const float wholeCap = std::abs(halfThickness) < _radius ? std::asin(halfThickness / _radius) : Pi * 0.5f;
    const float freeAngle = tileAngle * 0.5f - halfArc;
    const float cap = std::min(freeAngle, wholeCap);
    // A cut cap must not end at u 0, or it would look like a whole one squeezed together. With 3
    // degrees free for a cap of 4, its outermost pair gets u 0.125.
    const float capU = freeAngle < wholeCap ? (1.0f - freeAngle / wholeCap) * 0.5f : 0.0f;

    _vertices.clear();
    _uv.clear();
    for (int tile = 0; tile < TileCount; ++tile) {
        const float middle = tileAngle * static_cast<float>(tile);
        AddPair(middle - halfArc - cap, 0.0f, capU);
        for (int i = 0; i <= Resolution + 1; ++i)
            AddPair(middle - halfArc + static_cast<float>(i) * step, 0.5f, 0.5f);
        AddPair(middle + halfArc + cap, 0.0f, capU);
    }
}

void TiledCircleCursor::AddPair(float angle, float innerU, float outerU)
{
    const Vector3 direction{std::cos(angle), 0.0f, std::sin(angle)};
    _vertices.push_back(direction * (_radius - _thickness * 0.5f));
    _vertices.push_back(direction * (_radius + _thickness * 0.5f));
    _uv.emplace_back(innerU, 0.0f);
    _uv.emplace_back(outerU, 1.0f);
}

// Relies on AddPair putting inner vertices at even indices and outer ones right after them. A tile
// has Resolution + 4 pairs, so 14 vertices at a resolution of 3; with 8 tiles the remainder joins
// the last pair, at 110, to the pair at 0 and closes the band.
void TiledCircleCursor::JoinPairs()
{
    const int count = Count(_vertices);
    _indices.clear();
    for (int inner = 0; inner < count; inner += 2) {
        const int outer = inner + 1;
        const int nextInner = (inner + 2) % count;
        const int nextOuter = nextInner + 1;
        // The start cap is split along its other diagonal, so that it mirrors the end cap.
        if (inner % VerticesPerTile() == 0)
            _indices.insert(_indices.end(), {inner, nextInner, nextOuter, inner, nextOuter, outer});
        else
            _indices.insert(_indices.end(), {inner, nextInner, outer, outer, nextInner, nextOuter});
    }
}

}  // namespace battle
