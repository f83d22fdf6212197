#pragma once

#include "engine/math/vector.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

struct NavSource;

/// A convex piece of a source in world space, as the planes that enclose it. A lone triangle is one without thickness.
///
/// Planes give whole columns at once: the inside is filled, and winding and mirroring do not matter.
class NavSolid {
public:
    struct Column {
        float Bottom;
        float Top;
        float TopNormalY;
    };

    static std::vector<NavSolid> From(std::span<const NavSource> sources);

    /// The hull of `points` grown by `radius`, as closely as planes with these normals, both ways round, can wrap it.
    NavSolid(std::span<const Vector3> points, float radius, std::span<const Vector3> normals, int area);

    Vector3 Min() const { return _min; }
    Vector3 Max() const { return _max; }
    int Area() const { return _area; }
    /// The heights that it fills over the square that reaches `reach` to each side of (x, z).
    std::optional<Column> ColumnAt(float x, float z, float reach) const;

private:
    struct Plane {
        Vector3 Normal;  // outwards
        float Distance;
    };

    std::vector<Plane> _planes;
    Vector3 _min{Infinity};
    Vector3 _max{-Infinity};
    int _area;
};

}  // namespace engine
