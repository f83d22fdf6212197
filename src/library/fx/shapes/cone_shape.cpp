/*
 * Builds the sector's mesh and outline from points along an arc. HasApex decides between slice and
 * band, both in Draw and in VerticesLength, so the buffers are sized for the form that is drawn.
 * The radii also set the ends of the direction line, so a change to them must refresh that line
 * after the redraw.
 */
#include "library/fx/shapes/cone_shape.h"

#include "engine/data/type_builder.h"
#include "library/extenders/number_extenders.h"

#include <algorithm>
#include <array>

namespace library {

using namespace engine;

namespace {

constexpr float MinRadius = 0.01f;
constexpr float DirectionOverhang = 0.5f;

}  // namespace

void ConeShape::Describe(TypeBuilder<ConeShape>& type)
{
    type.Base<DirectedShape>();
    type.Field("_radius", &ConeShape::_radius);
    type.Field("_innerRadius", &ConeShape::_innerRadius);
    type.Field("_angle", &ConeShape::_angle);
}

void ConeShape::SetRadius(float radius)
{
    if (Resize(_radius, RangeMin(radius, MinRadius)))
        UpdateDirectionLine();
}

void ConeShape::SetInnerRadius(float radius)
{
    if (Resize(_innerRadius, RangeMin(radius, 0.0f)))
        UpdateDirectionLine();
}

void ConeShape::SetAngle(float angle)
{
    // The direction line's ends depend on the radii alone, so it needs no update here.
    Resize(_angle, Clamp(angle, 0.0f, 360.0f));
}

void ConeShape::Set(float radius, float innerRadius, float angle)
{
    const auto replace = [](float& size, float value) {
        // A comparison with NaN is false, which is how NaN leaves the size alone. So does a change
        // no larger than MinChange.
        if (std::abs(size - value) > MinChange)
            size = value;
    };
    replace(_radius, radius);
    replace(_innerRadius, innerRadius);
    replace(_angle, angle);
    Redraw();
    UpdateDirectionLine();
}

std::pair<float, float> ConeShape::DirectionLineEnds() const
{
    // Half a unit past both edges: the default radii of 4 and 0 give -0.5 to 4.5.
    return {_innerRadius - DirectionOverhang, _radius + DirectionOverhang};
}

void ConeShape::OnCreate()
{
    DirectedShape::OnCreate();
    // UpdateDirectionLine searches for the line only while drawing is on. Without this call,
    // switching it off would leave a line that the object already had.
    FindDirectionLine();
}

int ConeShape::ArcPointCount() const
{
    // The arc's length over the largest allowed spacing: radius 4 at 90 degrees is about 6.28
    // units long. A result that is not finite must not reach the conversion to int. At least 2
    // points are needed, as ArcDirection divides by count - 1.
    const float count = _radius * FullTurn * _angle / 360.0f / VerticesMaxDistance;
    return std::isfinite(count) ? std::max(CeilToInt(count), 2) : 2;
}

Vector3 ConeShape::ArcDirection(int index, int count) const
{
    const float step = _angle / static_cast<float>(count - 1);
    // Centred on forward, which is yaw 0: 90 degrees over 3 points gives -45, 0 and 45. At 360 the
    // first and last points coincide and close the circle.
    const float yaw = (_angle * -0.5f + step * static_cast<float>(index)) * DegreesToRadians;
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

void ConeShape::Draw(Buffers& buffers) const
{
    if (HasApex())
        DrawSlice(buffers);
    else
        DrawBand(buffers);

    const Quaternion toOutline = OutlineInverseRotation();
    for (int i = 0, count = VerticesLength(); i < count; ++i)
        buffers.Borders[0][i] = toOutline * buffers.Vertices[i];
}

void ConeShape::DrawSlice(Buffers& buffers) const
{
    const int count = ArcPointCount();
    buffers.Vertices[0] = Vectors::Zero;
    buffers.UVs[0] = Vector2(0.0f);  // deliberately the texture's corner, not its centre
    for (int i = 0; i < count; ++i) {
        const Vector3 direction = ArcDirection(i, count);
        buffers.Vertices[i + 1] = _radius * direction;
        buffers.UVs[i + 1] = RimUV(direction);
    }

    auto next = buffers.Indices.begin();
    // Point i of the arc is vertex i, counted from 1, because vertex 0 is the apex.
    for (int i = 1; i < count; ++i)
        next = std::ranges::copy(std::array{i + 1, 0, i}, next).out;
}

void ConeShape::DrawBand(Buffers& buffers) const
{
    // The outer arc from left to right, then the inner one back, which is also the outline's order.
    const int count = ArcPointCount();
    // Vertex last - i lies on the inner arc, in the same direction as outer vertex i.
    const int last = 2 * count - 1;
    for (int i = 0; i < count; ++i) {
        const Vector3 direction = ArcDirection(i, count);
        buffers.Vertices[i] = _radius * direction;
        buffers.Vertices[last - i] = _innerRadius * direction;
        buffers.UVs[i] = buffers.UVs[last - i] = RimUV(direction);
    }

    auto next = buffers.Indices.begin();
    // Two triangles for each gap between points: with 3 points, the first gap gives (0, 1, 5) and
    // (1, 4, 5).
    for (int i = 0; i < count - 1; ++i)
        next = std::ranges::copy(std::array{i, i + 1, last - i, i + 1, last - i - 1, last - i}, next).out;
}

}  // namespace library
