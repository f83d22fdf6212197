/*
 * Builds a wedge mesh from an angle, a radius and a thickness, and hands it to the mesh collider
 * on the same object. Creation and effective changes of size go through UpdateMeshCollider, which
 * computes the vertices along y, turns them onto the chosen axis, shifts them by the centre and
 * replaces the previous mesh. The vertex and triangle helpers share one layout, so a change to the
 * order in one needs the same change in the other.
 */
#include "library/physics/cone_collider.h"

#include "engine/data/assets.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/mesh.h"

#include <algorithm>

namespace library {

using namespace engine;

namespace {

constexpr float DegreesPerArcPoint = 12.5f;
constexpr float MinChange = 1e-6f;

/// The top's centre and arc, then the bottom's, of a wedge that opens towards +z.
std::vector<Vector3> WedgeVertices(int arcPoints, float angle, float radius, float height)
{
    // The points include both ends of the arc, so there is one step fewer than points: 30 degrees
    // with 3 points gives yaws of -15, 0 and 15.
    const float step = angle / static_cast<float>(arcPoints - 1);
    std::vector<Vector3> vertices;
    for (float y : {height / 2.0f, -height / 2.0f}) {
        vertices.emplace_back(0.0f, y, 0.0f);
        for (int i = 0; i < arcPoints; ++i) {
            const float yaw = (-angle / 2.0f + step * static_cast<float>(i)) * DegreesToRadians;
            vertices.emplace_back(std::sin(yaw) * radius, y, std::cos(yaw) * radius);
        }
    }
    return vertices;
}

std::vector<int> WedgeTriangles(int arcPoints)
{
    // Each face has its centre first and then its arc, so adding `ring` to a top index gives the
    // bottom vertex beneath it. With 3 arc points, the top is 0 to 3 and the bottom 4 to 7.
    const int ring = arcPoints + 1;
    std::vector<int> indices;
    const auto add = [&indices](int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); };
    for (int i = 1; i < arcPoints; ++i)
        add(i + 1, i, 0);
    // Wound the opposite way to the top, so that the two faces point away from each other.
    for (int i = 1; i < arcPoints; ++i)
        add(ring + i + 1, ring, ring + i);
    // The modulo closes the outline from the last arc point back to the centre, which gives the
    // two flat sides as well as the curved one.
    for (int i = 0; i < ring; ++i)
        add(i, (i + 1) % ring, ring + (i + 1) % ring);
    for (int i = 0; i < ring; ++i)
        add(i, ring + (i + 1) % ring, ring + i);
    return indices;
}

// Both turns are pure rotations, so the triangles keep their winding. On the x axis the wedge
// still opens towards +z; on the z axis it opens towards -y.
Vector3 TurnOnto(ConeCollider::Direction axis, Vector3 v)
{
    if (axis == ConeCollider::Direction::XAxis)
        return {-v.y, v.x, v.z};
    if (axis == ConeCollider::Direction::ZAxis)
        return {v.x, -v.z, v.y};
    return v;
}

}  // namespace

void ConeCollider::Describe(TypeBuilder<ConeCollider>& type)
{
    type.Requires<MeshCollider>();
    type.Field("_center", &ConeCollider::_center);
    type.Field("_angle", &ConeCollider::_angle);
    type.Field("_radius", &ConeCollider::_radius);
    type.Field("_height", &ConeCollider::_height);
    type.Field("_direction", &ConeCollider::_direction);
    type.Field("_meshCollider", &ConeCollider::_meshCollider);
}

void ConeCollider::SetAngle(float angle)
{
    if (std::abs(angle - _angle) < MinChange)
        return;
    _angle = angle;
    UpdateMeshCollider();
}

void ConeCollider::SetRadius(float radius)
{
    if (std::abs(radius - _radius) < MinChange)
        return;
    _radius = radius;
    UpdateMeshCollider();
}

void ConeCollider::Set(float angle, float radius)
{
    // Only when both values are unchanged can the rebuild be skipped.
    if (Approximately(angle, _angle) && Approximately(radius, _radius))
        return;
    _angle = angle;
    _radius = radius;
    UpdateMeshCollider();
}

bool ConeCollider::IsTrigger() const
{
    return GetMeshCollider().IsTrigger();
}

void ConeCollider::SetTrigger(bool isTrigger)
{
    GetMeshCollider().SetTrigger(isTrigger);
}

void ConeCollider::OnCreate()
{
    UpdateMeshCollider();
}

void ConeCollider::OnDestroy()
{
    ReleaseMesh();
}

MeshCollider& ConeCollider::GetMeshCollider() const
{
    // The fallback lets the trigger methods work before the first build has stored the collider.
    return _meshCollider ? *_meshCollider : RequireComponent<MeshCollider>();
}

void ConeCollider::UpdateMeshCollider()
{
    // At least two points, or the step between them would divide by zero. The default 30 degrees
    // gives 30 / 12.5 = 2.4, rounded up to 3.
    const int arcPoints = std::max(2, CeilToInt(_angle / DegreesPerArcPoint));
    std::vector<Vector3> vertices = WedgeVertices(arcPoints, _angle, _radius, _height);
    // The centre is added after the turn, so it is in the object's own axes. It places the tip of
    // the sector, halfway through the thickness.
    for (Vector3& vertex : vertices)
        vertex = TurnOnto(_direction, vertex) + _center;

    ReleaseMesh();
    _mesh = Assets::Create<Mesh>();
    _mesh->SetVertices(vertices);
    _mesh->SetTriangles(WedgeTriangles(arcPoints));
    _mesh->RecalculateNormals();

    _meshCollider = GetMeshCollider();
    _meshCollider->SetSharedMesh(_mesh.Get());
    _meshCollider->SetTrigger(true);
}

void ConeCollider::ReleaseMesh()
{
    if (_mesh)
        Assets::Release(*_mesh);
}

}  // namespace library
