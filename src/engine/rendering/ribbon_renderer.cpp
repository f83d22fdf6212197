/*
 * Builds a flat ribbon along a line of points and hands it to the draw list as triangles.
 * SubmitRibbon cleans the path with TracePath, then gives each point two vertices, set apart by
 * ToEdge, and joins each pair to the one before. The work lists are shared by an engine's ribbons
 * and refilled by each, so their contents last for one call.
 */
#include "engine/rendering/ribbon_renderer.h"

#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/draw_list.h"

#include <algorithm>

namespace engine {
namespace {

/// A sharp corner's point reaches at most this many half widths out.
constexpr float MaxMiter = 2.0f;

struct Scratch {
    std::vector<Vector3> Path;
    std::vector<Vertex> Vertices;
    std::vector<int> Indices;
};

/// The points in the world without repeats, which have no direction; a loop ends on its first point again.
void TracePath(std::vector<Vector3>& path, std::span<const Vector3> points, const Matrix4* toWorld, bool loops)
{
    path.clear();
    for (const Vector3& point : points) {
        const Vector3 world = toWorld ? Vector3(*toWorld * Vector4(point, 1.0f)) : point;
        if (path.empty() || !Approximately(world, path.back()))
            path.push_back(world);
    }
    if (loops && path.size() > 2 && !Approximately(path.front(), path.back()))
        path.push_back(path.front());
}

/// From a point of the path to the ribbon's edge, for a half width of 1.
Vector3 ToEdge(std::span<const Vector3> path, std::size_t i, Vector3 facing, bool loops)
{
    const std::size_t last = path.size() - 1;
    // A closed path holds its first point twice, so the neighbour across the seam is one step
    // further in: last - 1 before the start, and 1 after the end.
    const Vector3 before = i > 0 ? path[i - 1] : path[loops ? last - 1 : 0];
    const Vector3 after = i < last ? path[i + 1] : path[loops ? 1 : last];
    const Vector3 sideIn = Normalized(Cross(facing, path[i] - before));
    const Vector3 sideOut = Normalized(Cross(facing, after - path[i]));
    const Vector3 side = Normalized(sideIn + sideOut);
    // Dividing by the cosine of half the turn keeps the ribbon's width through a corner: a right
    // angle gives 1 / 0.707, about 1.41. The last term caps the length at 2. At an open end one
    // side is zero, and the larger product, 1, comes from the other.
    return side / std::max({Dot(side, sideIn), Dot(side, sideOut), 1.0f / MaxMiter});
}

}  // namespace

void RibbonRenderer::Describe(TypeBuilder<RibbonRenderer>& type)
{
    type.Base<Renderer>();
    type.Field("_width", &RibbonRenderer::_width);
    type.Field("_widthCurve", &RibbonRenderer::_widthCurve);
    type.Field("_startColor", &RibbonRenderer::_startColor);
    type.Field("_endColor", &RibbonRenderer::_endColor);
    type.Field("_alignment", &RibbonRenderer::_alignment);
}

Bounds RibbonRenderer::BoundsOf(std::span<const Vector3> points, const Matrix4* toWorld) const
{
    if (points.empty())
        return {GetTransform().Position(), {}};
    Bounds bounds{points[0], {}};
    for (const Vector3& point : points)
        bounds.Encapsulate(point);
    if (toWorld)
        bounds = bounds.Transformed(*toWorld);
    // Added after the transform, because the width is in world units. A corner reaches up to
    // MaxMiter half widths, and 2 * 0.5 * width is the whole width.
    bounds.Extents += std::max(_width, 0.0f);
    return bounds;
}

void RibbonRenderer::SubmitRibbon(DrawList& list, std::span<const Vector3> points, const Matrix4* toWorld, bool loops)
{
    auto& [path, vertices, indices] = PerEngine<Scratch>();
    const Material* material = DrawnMaterial();
    TracePath(path, points, toWorld, loops);
    // Written as a negation so that a width that is not a number is turned away too. Two distinct
    // points also make the length below greater than zero, which the division by it needs.
    if (!material || !(_width > 0.0f) || path.size() < 2)
        return;

    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += Distance(path[i - 1], path[i]);

    const Vector3 facing = _alignment == RibbonAlignment::View ? list.GetView().Forward : GetTransform().Forward();
    vertices.clear();
    indices.clear();
    float along = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            along += Distance(path[i - 1], path[i]) / length;
            // Offsets from the vertex about to be added: -2 and -1 are the previous pair, 0 and 1
            // the new one. At the second point this gives 0, 1, 3 and 0, 3, 2.
            for (int corner : {-2, -1, 1, -2, 1, 0})
                indices.push_back(Count(vertices) + corner);
        }
        // A negative curve value would swap the two edges, so it counts as zero.
        const float width = _width * (_widthCurve.IsEmpty() ? 1.0f : std::max(_widthCurve.Evaluate(along), 0.0f));
        const Vector3 toEdge = ToEdge(path, i, facing, loops && path.size() > 2) * (0.5f * width);
        const Color color = Lerp(_startColor, _endColor, along);
        vertices.push_back({path[i] - toEdge, {along, 0.0f}, color});
        vertices.push_back({path[i] + toEdge, {along, 1.0f}, color});
    }
    list.AddTriangles(vertices, indices, *material);
}

}  // namespace engine
