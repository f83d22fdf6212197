/*
 * Builds a disc as a triangle fan over its rim points, without a centre vertex, and uses the same
 * points for the outline.
 */
#include "library/fx/shapes/circle_shape.h"

#include "engine/data/type_builder.h"

#include <algorithm>
#include <array>

namespace library {

using namespace engine;

void CircleShape::Describe(TypeBuilder<CircleShape>& type)
{
    type.Base<Shape>();
    type.Field("_radius", &CircleShape::_radius);
}

int CircleShape::VerticesLength() const
{
    // The rim's length over the largest allowed spacing, rounded up. The floor of 3 keeps a
    // triangle even at radius 0.
    return std::max(CeilToInt(_radius * FullTurn / VerticesMaxDistance), 3);
}

void CircleShape::Draw(Buffers& buffers) const
{
    const int count = VerticesLength();
    const float step = FullTurn / static_cast<float>(count);
    const Quaternion toOutline = OutlineInverseRotation();
    for (int i = 0; i < count; ++i) {
        const Vector3 direction = DirectionAt(step * static_cast<float>(i));
        buffers.Vertices[i] = direction * _radius;
        buffers.Borders[0][i] = toOutline * buffers.Vertices[i];
        buffers.UVs[i] = RimUV(direction);
    }

    auto next = buffers.Indices.begin();
    // Five corners give (0, 2, 1), (0, 3, 2) and (0, 4, 3): count - 2 triangles, which is what
    // IndicesLength promises.
    for (int i = 1; i < count - 1; ++i)
        next = std::ranges::copy(std::array{0, i + 1, i}, next).out;
}

}  // namespace library
