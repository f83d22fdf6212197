#pragma once

#include "engine/math/geometry.h"

#include <optional>
#include <vector>

namespace engine {

/// A collider or a query's volume in world space: a convex core, and a radius round it.
struct ConvexShape {
    enum class Kind {
        None,
        Capsule,  ///< The core is a segment along the y axis; a point for a sphere.
        Box,
        Hull,
    };

    static ConvexShape Sphere(Vector3 center, float radius);
    /// Takes the measures of a capsule collider under a scale, and keeps the centre and the axes.
    void MakeCapsule(float radius, float height, Vector3 scale);

    /// The point of the core that lies farthest along `direction`, from the centre.
    Vector3 Support(Vector3 direction) const;
    /// Half the size of the box along the world's axes that holds the shape.
    Vector3 Extents() const;

    Kind Type = Kind::None;
    Vector3 Center = Vectors::Zero;
    glm::mat3 Axes{1.0f};
    Vector3 HalfSize = Vectors::Zero;  ///< Of the core, along its axes.
    float Radius = 0.0f;
    std::vector<Vector3> Points;  ///< Of a hull, from the centre and along the world's axes.
};

/// How one shape stands to another.
struct Separation {
    float Distance = 0.0f;  ///< Negative by the depth of an overlap.
    Vector3 Normal;         ///< The way in which the first shape gets away fastest.
    Vector3 Point;          ///< On the second shape.
};

/// Where a moving shape first touches another.
struct Impact {
    float Travel = 0.0f;
    Vector3 Normal;
    Vector3 Point;
};

/// Shapes that are nearer than this touch.
inline constexpr float TouchDistance = 1e-4f;

/// The scale along each of a matrix's own axes, without its sign.
inline Vector3 AxisLengths(const Matrix4& matrix)
{
    return {Length(Vector3(matrix[0])), Length(Vector3(matrix[1])), Length(Vector3(matrix[2]))};
}

/// Shapes that merely touch do not overlap.
bool Overlap(const ConvexShape& a, const ConvexShape& b);
Separation Separate(const ConvexShape& a, const ConvexShape& b);
/// Moves `mover`, which stands at `start` to the obstacle, along a unit direction. One that begins in touch or in
/// overlap hits at once if it heads inwards, and otherwise not at all.
std::optional<Impact> Sweep(const ConvexShape& mover, Vector3 direction, float maxTravel, const ConvexShape& obstacle,
                            const Separation& start);

}  // namespace engine
