/*
 * Builds a rectangle from four fixed corners, scaled by width and length about a chosen origin.
 * The setters redraw only on a real change, and those that alter the length also refresh the
 * direction line, which ends at that length.
 */
#include "library/fx/shapes/rectangle_shape.h"

#include "engine/data/type_builder.h"

#include <algorithm>
#include <array>

namespace library {

using namespace engine;

void RectangleShape::Describe(TypeBuilder<RectangleShape>& type)
{
    type.Base<DirectedShape>();
    type.Field("_length", &RectangleShape::_length);
    type.Field("_width", &RectangleShape::_width);
    type.Field("_centerOnEdge", &RectangleShape::_centerOnEdge);
}

void RectangleShape::SetLength(float length)
{
    if (Resize(_length, length))
        UpdateDirectionLine();
}

void RectangleShape::SetCenterOnEdge(bool centerOnEdge)
{
    if (centerOnEdge == _centerOnEdge)
        return;
    _centerOnEdge = centerOnEdge;
    Redraw();
}

void RectangleShape::Set(float length, float width, bool centerOnEdge)
{
    // With both sizes unchanged within the tolerance, only the flag can matter, and
    // SetCenterOnEdge redraws only if it differs.
    if (IsSameSize(_length, length) && IsSameSize(_width, width)) {
        SetCenterOnEdge(centerOnEdge);
        return;
    }
    _length = length;
    _width = width;
    _centerOnEdge = centerOnEdge;
    Redraw();
    UpdateDirectionLine();
}

void RectangleShape::Draw(Buffers& buffers) const
{
    static constexpr std::array<Vector2, 4> Corners{{{1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}}};

    const Vector2 origin{0.5f, _centerOnEdge ? 0.0f : 0.5f};
    for (std::size_t i = 0; i < Corners.size(); ++i) {
        // With width 1 and length 4, the corner (1, 0) lands at (0.5, -2) when centred and at
        // (0.5, 0) when the origin is on the edge.
        const Vector2 place = (Corners[i] - origin) * Vector2(_width, _length);
        buffers.Vertices[i] = {place.x, 0.0f, place.y};
        // The outline's own plane is x and y, since the base class lays the line flat by a quarter
        // turn about x.
        buffers.Borders[0][i] = {place, 0.0f};
        buffers.UVs[i] = Corners[i];
    }
    std::ranges::copy(std::array{1, 2, 0, 2, 3, 0}, buffers.Indices.begin());
}

}  // namespace library
