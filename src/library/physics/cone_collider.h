#pragma once

#include "engine/core/enum_names.h"
#include "engine/physics/collider.h"

namespace library {

/// A wedge-shaped trigger: a circular sector with a thickness, which it builds for the mesh collider on its object.
///
/// Above 180 degrees the collider covers the wedge's convex hull.
class ConeCollider final : public engine::Component {
public:
    /// The local axis along which the thickness runs.
    enum class Direction { XAxis = 0, YAxis = 1, ZAxis = 2 };

    /// The full opening, in degrees.
    float Angle() const { return _angle; }
    void SetAngle(float angle);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    /// Changes both with one rebuild.
    void Set(float angle, float radius);

    bool IsTrigger() const;
    /// Lasts until the next rebuild, which makes the collider a trigger again.
    void SetTrigger(bool isTrigger);

    static void Describe(engine::TypeBuilder<ConeCollider>& type);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::MeshCollider& GetMeshCollider() const;
    void UpdateMeshCollider();
    void ReleaseMesh();

    engine::Vector3 _center = engine::Vectors::Zero;
    float _angle = 30.0f;
    float _radius = 2.0f;
    float _height = 1.0f;
    Direction _direction = Direction::YAxis;
    engine::Ref<engine::MeshCollider> _meshCollider;
    engine::Ref<engine::Mesh> _mesh;  // owned
};

ENUM_NAMES(ConeCollider::Direction, XAxis, YAxis, ZAxis)

}  // namespace library
