/*
 * Tests, merges and transforms upright boxes. A point is handled as a box without extents, so one
 * overlap test and one merge serve both.
 */
#include "engine/math/geometry.h"

namespace engine {

bool Rect::Contains(Vector2 point) const
{
    return point.x >= Min.x && point.y >= Min.y && point.x < Max().x && point.y < Max().y;
}

bool Bounds::Contains(Vector3 point) const
{
    return Intersects({point, Vectors::Zero});
}

bool Bounds::Intersects(const Bounds& other) const
{
    // Boxes overlap when their centres are no further apart on each axis than both half sizes
    // together, so touching counts.
    return glm::all(glm::lessThanEqual(glm::abs(other.Center - Center), Extents + other.Extents));
}

Vector3 Bounds::ClosestPoint(Vector3 point) const
{
    return glm::clamp(point, Min(), Max());
}

void Bounds::Encapsulate(Vector3 point)
{
    Encapsulate({point, Vectors::Zero});
}

void Bounds::Encapsulate(const Bounds& other)
{
    *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix4& matrix) const
{
    // Absolute axes add up the furthest reach of the corners: a quarter turn about z swaps the x
    // and y extents.
    const Vector4 extents =
        glm::abs(matrix[0]) * Extents.x + glm::abs(matrix[1]) * Extents.y + glm::abs(matrix[2]) * Extents.z;
    return {Vector3(matrix * Vector4(Center, 1.0f)), Vector3(extents)};
}

}  // namespace engine
