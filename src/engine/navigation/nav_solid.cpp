/*
 * Turns navigation sources into convex solids in world space and tells which heights such a solid
 * fills above a small square. The shape functions choose points, a radius and plane directions;
 * the constructor pushes a plane out along each usable direction until it encloses the points.
 * `ColumnAt` then needs nothing but those planes and the bounds, so all shapes share one query.
 * Concave meshes become one solid for each triangle.
 */
#include "engine/navigation/nav_solid.h"

#include "engine/core/error.h"
#include "engine/navigation/nav_filter.h"
#include "engine/navigation/nav_source.h"
#include "engine/rendering/mesh.h"

#include <algorithm>

namespace engine {
namespace {

// Serves both as the slope below which a plane counts as upright and as the slack, in units, for
// rounding.
constexpr float Tolerance = 1e-4f;

/// Directions all round the upper half of a sphere.
std::vector<Vector3> RoundNormals()
{
    // Twelve sides at three elevations, and straight up, make 37 directions. The constructor adds
    // their opposites, which cover the lower half.
    constexpr int Sides = 12;
    std::vector<Vector3> normals{Vectors::Up};
    for (float elevation : {0.0f, Pi / 6.0f, Pi / 3.0f}) {
        for (int side = 0; side < Sides; ++side) {
            const float angle = 2.0f * Pi * static_cast<float>(side) / Sides;
            normals.emplace_back(std::cos(angle) * std::cos(elevation), std::sin(elevation),
                                 std::sin(angle) * std::cos(elevation));
        }
    }
    return normals;
}

Vector3 ToWorld(const NavSource& source, Vector3 point)
{
    return Vector3(source.LocalToWorld * Vector4(point, 1.0f));
}

NavSolid BoxSolid(const NavSource& source)
{
    std::vector<Vector3> corners;
    for (float x : {-0.5f, 0.5f}) {
        for (float y : {-0.5f, 0.5f}) {
            for (float z : {-0.5f, 0.5f})
                corners.push_back(ToWorld(source, source.Center + source.Size * Vector3(x, y, z)));
        }
    }
    const glm::mat3 axes(source.LocalToWorld);
    // The cross product of two axes stays square to the face they span even if the matrix shears
    // the box, where the third axis would not.
    const Vector3 normals[] = {Cross(axes[0], axes[1]), Cross(axes[1], axes[2]), Cross(axes[2], axes[0])};
    return {corners, 0.0f, normals, source.Area};
}

NavSolid CapsuleSolid(const NavSource& source)
{
    const glm::mat3 axes(source.LocalToWorld);
    // Uneven scale takes the wider of the two cross axes, so the solid is never too thin.
    const float radius = std::abs(source.Radius) * std::max(Length(axes[0]), Length(axes[2]));
    // Height 2 and radius 0.5 leave a half spine of 0.5. With radius 1.5 it would be negative, and
    // the clamp puts both ends at the centre.
    const float halfSpine = std::max(0.5f * std::abs(source.Height) * Length(axes[1]) - radius, 0.0f);
    const Vector3 center = ToWorld(source, source.Center);
    const Vector3 spine = Normalized(axes[1]) * halfSpine;
    const Vector3 ends[] = {center - spine, center + spine};

    std::vector<Vector3> normals = RoundNormals();
    // The side direction of a leaning capsule, square to its spine and level. For an upright
    // capsule or a sphere it is zero, and the constructor drops it.
    normals.push_back(Cross(spine, Vectors::Up));
    return {ends, radius, normals, source.Area};
}

NavSolid SphereSolid(const NavSource& source)
{
    const glm::mat3 axes(source.LocalToWorld);
    const float scale = std::max({Length(axes[0]), Length(axes[1]), Length(axes[2])});
    const Vector3 center[] = {ToWorld(source, source.Center)};
    return {center, std::abs(source.Radius) * scale, RoundNormals(), source.Area};
}

std::vector<Vector3> WorldVertices(const NavSource& source)
{
    std::vector<Vector3> vertices;
    for (const Vector3& vertex : source.Geometry->Vertices())
        vertices.push_back(ToWorld(source, vertex));
    return vertices;
}

NavSolid HullSolid(const NavSource& source)
{
    const std::vector<Vector3> vertices = WorldVertices(source);
    const std::vector<int>& indices = source.Geometry->Triangles();
    // The faces alone would leave the hull of a mesh that is not convex open.
    std::vector<Vector3> normals = RoundNormals();
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 first = vertices[indices[i]];
        normals.push_back(Cross(vertices[indices[i + 1]] - first, vertices[indices[i + 2]] - first));
    }
    return {vertices, 0.0f, normals, source.Area};
}

void AddTriangles(const NavSource& source, std::vector<NavSolid>& solids)
{
    const std::vector<Vector3> vertices = WorldVertices(source);
    const std::vector<int>& indices = source.Geometry->Triangles();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 corners[] = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
        const auto [a, b, c] = corners;
        // The face direction, taken both ways, closes the triangle from above and below; the other
        // three stand upright along its edges. An upright triangle has no sloping plane at all, so
        // its column runs over its full bounds and cannot be walked on.
        const Vector3 normals[] = {Cross(b - a, c - a), Cross(b - a, Vectors::Up), Cross(c - b, Vectors::Up),
                                   Cross(a - c, Vectors::Up)};
        solids.emplace_back(corners, 0.0f, normals, source.Area);
    }
}

}  // namespace

std::vector<NavSolid> NavSolid::From(std::span<const NavSource> sources)
{
    std::vector<NavSolid> solids;
    for (const NavSource& source : sources) {
        // Checked here because the area is later used as a shift and packed into a byte.
        if (source.Area < 0 || source.Area >= MaxNavAreas)
            FailOutOfRange("area", source.Area);
        const bool hasMesh = source.Geometry && !source.Geometry->Vertices().empty();
        if (source.Shape == NavShape::Box)
            solids.push_back(BoxSolid(source));
        else if (source.Shape == NavShape::Sphere)
            solids.push_back(SphereSolid(source));
        else if (source.Shape == NavShape::Capsule)
            solids.push_back(CapsuleSolid(source));
        else if (source.Shape == NavShape::ConvexMesh && hasMesh)
            solids.push_back(HullSolid(source));
        else if (hasMesh)
            AddTriangles(source, solids);
    }
    return solids;
}

// A plane's distance is the furthest that the points reach along its normal, plus the radius.
// Points at heights 0 and 2 with radius 0.5 give 2.5 upwards and 0.5 downwards. The bounds grow
// alike, and catch what the planes leave open.
NavSolid::NavSolid(std::span<const Vector3> points, float radius, std::span<const Vector3> normals, int area)
    : _area(area)
{
    for (const Vector3& point : points) {
        _min = glm::min(_min, point - radius);
        _max = glm::max(_max, point + radius);
    }
    for (const Vector3& direction : normals) {
        // Not Normalized: the cross product of a small triangle's edges is shorter than what that accepts.
        const float length = Length(direction);
        // Drops the directions of degenerate triangles and parallel edges, which would divide by
        // zero.
        if (length < 1e-12f)
            continue;
        for (const Vector3& normal : {direction / length, -direction / length}) {
            // Opposite faces, as on a box, yield the same pair of planes twice.
            if (std::ranges::any_of(_planes, [&](const Plane& known) { return Approximately(known.Normal, normal); }))
                continue;
            float distance = -Infinity;
            for (const Vector3& point : points)
                distance = std::max(distance, Dot(normal, point));
            _planes.push_back({normal, distance + radius});
        }
    }
}

std::optional<NavSolid::Column> NavSolid::ColumnAt(float x, float z, float reach) const
{
    if (x + reach < _min.x || x - reach > _max.x || z + reach < _min.z || z - reach > _max.z)
        return std::nullopt;

    Column column{_min.y, Infinity, 0.0f};
    for (const auto& [normal, distance] : _planes) {
        // What the plane leaves for `normal.y * y`. The last term moves the plane outwards to the
        // square's most favourable corner: on a 45 degree slope through the origin, falling
        // towards x, the square at x = 1 with reach 0.5 gets the top at x = 0.5, which is -0.5.
        const float room = distance - normal.x * x - normal.z * z + (std::abs(normal.x) + std::abs(normal.z)) * reach;
        if (normal.y < -Tolerance) {
            column.Bottom = std::max(column.Bottom, room / normal.y);
        } else if (normal.y <= Tolerance) {
            // An upright plane bounds no height; the square is either beyond it or not.
            if (room < -Tolerance)
                return std::nullopt;
        } else if (room / normal.y < column.Top) {
            column.Top = room / normal.y;
            column.TopNormalY = normal.y;
        }
    }
    // Without a plane that faces up the top is still infinite, and slanting planes alone can meet
    // in a peak above the real points.
    column.Top = std::min(column.Top, _max.y);
    // A flat triangle has top and bottom at one height, and rounding may swap them.
    if (column.Top < column.Bottom - Tolerance)
        return std::nullopt;
    return column;
}

}  // namespace engine
