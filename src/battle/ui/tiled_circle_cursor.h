#pragma once

#include "battle/actions/action_settings.h"
#include "engine/rendering/mesh.h"
#include "engine/scene/component.h"

namespace battle {

/// A flat ring of equal tiles with capped ends, which it builds for the mesh renderer on its object.
///
/// The mesh is one closed band, and the shader cuts the tiles out of it: u is 0.5 along a tile and falls to 0 at the
/// tips of its caps, and v runs from the inner edge to the outer.
class TiledCircleCursor final : public engine::Component {
public:
    // These two take effect at the next redraw.
    int TileCount = 8;
    int Resolution = 3;  ///< Pairs of vertices between the ends of a tile's arc.

    ActionAimMode AimMode() const { return ActionAimMode::Position; }
    engine::Color GetColor() const;
    void SetColor(engine::Color color);
    /// The share of its sector that a tile covers, without its caps.
    float FillRatio() const { return _fillRatio; }
    void SetFillRatio(float ratio) { Resize(_fillRatio, ratio); }
    /// Of the ring's middle line.
    float Radius() const { return _radius; }
    void SetRadius(float radius) { Resize(_radius, radius); }
    float Thickness() const { return _thickness; }
    void SetThickness(float thickness) { Resize(_thickness, thickness); }

    static void Describe(engine::TypeBuilder<TiledCircleCursor>& type);

protected:
    void OnCreate() override;

private:
    int VerticesPerTile() const { return 2 * Resolution + 8; }
    void Resize(float& size, float value);
    void Draw();
    void PlaceVertices();
    void AddPair(float angle, float innerU, float outerU);
    void JoinPairs();

    float _radius = 1.0f;
    float _thickness = 0.15f;
    float _fillRatio = 0.0f;

    engine::Mesh _mesh;
    std::vector<engine::Vector3> _vertices;
    std::vector<engine::Vector2> _uv;
    std::vector<int> _indices;
};

}  // namespace battle
