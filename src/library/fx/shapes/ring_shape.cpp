/*
 * Builds a ring as a closed strip of steps, with separate inner and outer outlines. StepCount
 * fixes the size of every buffer, so Draw and the length methods must agree on it.
 */
#include "library/fx/shapes/ring_shape.h"

#include "engine/data/type_builder.h"
#include "library/extenders/number_extenders.h"

#include <algorithm>
#include <array>

namespace library {

using namespace engine;

namespace {

constexpr float MinSize = 0.01f;
constexpr float MaxRadius = 16.0f;

}  // namespace

void RingShape::Describe(TypeBuilder<RingShape>& type)
{
    type.Base<Shape>();
    type.Field("_radius", &RingShape::_radius);
    type.Field("_width", &RingShape::_width);
}

void RingShape::SetRadius(float radius)
{
    // Goes through Set, so MaxRadius applies as well as the minimum.
    Set(RangeMin(radius, MinSize), _width);
}

void RingShape::SetWidth(float width)
{
    Resize(_width, RangeMin(width, MinSize));
}

void RingShape::Set(float radius, float width)
{
    if (IsSameSize(_radius, radius) && IsSameSize(_width, width))
        return;
    // The limit is for the middle line: a radius of 20 becomes 16, and with a width of 2 the outer
    // edge is at 17. The width is stored as given.
    _radius = Clamp(radius, 0.0f, MaxRadius);
    _width = width;
    Redraw();
}

int RingShape::StepCount() const
{
    // Measured on the outer edge, the longer one. Draw adds a point halfway through each step, so
    // the real spacing there is about half the limit.
    return std::max(CeilToInt(OuterRadius() * FullTurn / VerticesMaxDistance), 3);
}

void RingShape::Draw(Buffers& buffers) const
{
    // Binds by the order in which Buffers declares its members, so reordering them would break
    // this line.
    auto& [vertices, borders, uvs, indices] = buffers;
    const int count = StepCount();
    const float steps = static_cast<float>(count);
    const float step = FullTurn / steps;
    const Quaternion toOutline = OutlineInverseRotation();

    // Each step is an outer point, an inner point and the outer point half a step on, from which three triangles fan.
    auto next = indices.begin();
    for (int i = 0; i < count; ++i) {
        const int j = 3 * i;
        const float start = static_cast<float>(i);
        const float middle = start + 0.5f;
        const Vector3 direction = DirectionAt(step * start);
        vertices[j] = direction * OuterRadius();
        vertices[j + 1] = direction * InnerRadius();
        vertices[j + 2] = DirectionAt(step * middle) * OuterRadius();
        uvs[j] = {start / steps, 1.0f};
        uvs[j + 1] = {start / steps, 0.0f};
        uvs[j + 2] = {middle / steps, 1.0f};
        borders[0][i] = toOutline * vertices[j + 1];
        // The outer outline takes two points a step and the inner one a single point, as
        // GetBordersLength says. Neither repeats its first point, because the lines are looped.
        borders[1][2 * i] = toOutline * vertices[j];
        borders[1][2 * i + 1] = toOutline * vertices[j + 2];
        // j + 3 and j + 4 are the next step's outer and inner points. In the last step they are
        // the seam pair: with 3 steps, j is 6 and they are vertices 9 and 10.
        next = std::ranges::copy(std::array{j + 2, j, j + 1, j + 2, j + 1, j + 4, j + 2, j + 4, j + 3}, next).out;
    }

    // The first pair once more, so that u ends at 1 instead of wrapping.
    const int seam = 3 * count;
    vertices[seam] = vertices[0];
    vertices[seam + 1] = vertices[1];
    uvs[seam] = {1.0f, 1.0f};
    uvs[seam + 1] = {1.0f, 0.0f};
}

}  // namespace library
