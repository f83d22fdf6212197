/*
 * Turns a collider's settings and transform into a convex shape in world space, and tells the
 * collision world when that shape is out of date. Enabling adds the collider to the world and
 * starts watching its transform; after that, a new pose, layer or measure only marks the proxy
 * stale. The world calls BuildShape when it is next brought up to date, so several changes in
 * between cost one rebuild.
 */
#include "engine/physics/collider.h"

#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collision_world.h"
#include "engine/rendering/mesh.h"

#include <algorithm>

namespace engine {
namespace {

/// Gives the shape the transform's axes and the centre, and returns the scale along those axes.
Vector3 Orient(ConvexShape& shape, const Transform& transform, Vector3 center)
{
    const Matrix4& matrix = transform.LocalToWorld();
    const Vector3 scale = AxisLengths(matrix);
    shape.Center = Vector3(matrix * Vector4(center, 1.0f));
    glm::mat3& axes = shape.Axes;
    for (int axis = 0; axis < 3; ++axis)
        axes[axis] = Vector3(matrix[axis]) / scale[axis];

    // A flattened or sheared matrix has no axes to offer; the test fails for NaN too.
    const float shear =
        std::abs(Dot(axes[0], axes[1])) + std::abs(Dot(axes[1], axes[2])) + std::abs(Dot(axes[2], axes[0]));
    // Only the axes are replaced. The scale still comes from the matrix, so a box flattened to 0
    // keeps a zero half size there.
    if (!(shear < 1e-4f))
        axes = glm::mat3_cast(transform.Rotation());
    return scale;
}

}  // namespace

void Collider::Describe(TypeBuilder<Collider>& type)
{
    type.Field("_isTrigger", &Collider::_isTrigger);
}

void Collider::SetTrigger(bool isTrigger)
{
    if (std::exchange(_isTrigger, isTrigger) == isTrigger || _proxy < 0)
        return;
    // Add copies the trigger flag into the proxy and gives it a new serial; a stale mark would do
    // neither.
    PerEngine<CollisionWorld>().Remove(*this);
    PerEngine<CollisionWorld>().Add(*this);
}

Bounds Collider::WorldBounds() const
{
    // Built on the spot, since the proxy may be stale or absent.
    ConvexShape shape;
    BuildShape(shape);
    return {shape.Center, shape.Extents()};
}

void Collider::OnEnable()
{
    PerEngine<CollisionWorld>().Add(*this);
    GetTransform().AddWatcher(*this);
}

void Collider::OnDisable()
{
    GetTransform().RemoveWatcher(*this);
    PerEngine<CollisionWorld>().Remove(*this);
}

void Collider::OnLayerChanged()
{
    // The proxy keeps its old layer until the refresh, which needs it to find the tree that holds
    // the leaf.
    MarkStale();
}

void Collider::OnTransformChanged()
{
    MarkStale();
}

void Collider::MarkStale()
{
    // Outside the world there is nothing to mark, and Add marks the proxy itself.
    if (_proxy >= 0)
        PerEngine<CollisionWorld>().MarkStale(_proxy);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type)
{
    type.Base<Collider>();
    type.Field("_center", &BoxCollider::_center);
    type.Field("_size", &BoxCollider::_size);
}

void BoxCollider::BuildShape(ConvexShape& shape) const
{
    const Vector3 scale = Orient(shape, GetTransform(), _center);
    shape.Type = ConvexShape::Kind::Box;
    // A size of -2 under a scale of 3 gives a half size of 3.
    shape.HalfSize = glm::abs(_size) * scale * 0.5f;
    shape.Radius = 0.0f;
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type)
{
    type.Base<Collider>();
    type.Field("_center", &SphereCollider::_center);
    type.Field("_radius", &SphereCollider::_radius);
}

void SphereCollider::BuildShape(ConvexShape& shape) const
{
    const Matrix4& matrix = GetTransform().LocalToWorld();
    const Vector3 scale = AxisLengths(matrix);
    shape =
        ConvexShape::Sphere(Vector3(matrix * Vector4(_center, 1.0f)), _radius * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type)
{
    type.Base<Collider>();
    type.Field("_center", &CapsuleCollider::_center);
    type.Field("_radius", &CapsuleCollider::_radius);
    type.Field("_height", &CapsuleCollider::_height);
}

void CapsuleCollider::BuildShape(ConvexShape& shape) const
{
    const Vector3 scale = Orient(shape, GetTransform(), _center);
    shape.MakeCapsule(_radius, _height, scale);
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type)
{
    type.Base<Collider>();
    type.Field("_mesh", &MeshCollider::_mesh);
}

Mesh* MeshCollider::SharedMesh() const
{
    return _mesh.Get();
}

void MeshCollider::SetSharedMesh(Mesh* mesh)
{
    _mesh = mesh;
    // Marks even when the mesh is the same one, unlike Reshape, because its vertices may have
    // changed.
    MarkStale();
}

void MeshCollider::BuildShape(ConvexShape& shape) const
{
    const Matrix4& matrix = GetTransform().LocalToWorld();
    if (!_mesh || _mesh->Vertices().empty()) {
        shape = {.Center = Vector3(matrix[3])};
        return;
    }

    Vector3 min(Infinity);
    Vector3 max(-Infinity);
    // The world passes the same shape at each refresh, so the old points would otherwise pile up.
    shape.Points.clear();
    for (const Vector3& vertex : _mesh->Vertices()) {
        const Vector3 point = shape.Points.emplace_back(matrix * Vector4(vertex, 1.0f));
        min = glm::min(min, point);
        max = glm::max(max, point);
    }

    shape.Type = ConvexShape::Kind::Hull;
    shape.Center = (min + max) * 0.5f;
    // The points already carry the rotation and scale of the matrix, so the axes must add none.
    shape.Axes = glm::mat3(1.0f);
    shape.HalfSize = (max - min) * 0.5f;
    shape.Radius = 0.0f;
    // Points are kept relative to the centre: x from 2 to 6 gives centre 4 and points from -2 to
    // 2.
    for (Vector3& point : shape.Points)
        point -= shape.Center;
}

}  // namespace engine
