#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace engine {

class Mesh;
struct ConvexShape;

/// A convex volume that follows its transform. It is in the physics world while it is enabled and active.
///
/// A solid collider blocks character controllers and bodies; a trigger reports what overlaps it instead. Sizes are in
/// the object's own space, and their absolute values count.
class Collider : public Component, private TransformWatcher {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    bool IsTrigger() const { return _isTrigger; }
    /// A change forgets the collider's contacts, as switching it off and on does.
    void SetTrigger(bool isTrigger);
    /// Around the shape as it now stands, enabled or not.
    Bounds WorldBounds() const;

    static void Describe(TypeBuilder<Collider>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;

    /// Stores a measure of the shape, and tells the world if it is a new one.
    template <class T>
    void Reshape(T& measure, const T& value)
    {
        if (measure == value)
            return;
        measure = value;
        MarkStale();
    }

    void MarkStale();

private:
    friend class CollisionWorld;

    /// Describes the collider in world space.
    virtual void BuildShape(ConvexShape& shape) const = 0;
    void OnTransformChanged() override;

    int _proxy = -1;  // its place in the world, while it has one
    bool _isTrigger = false;
};

class BoxCollider final : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { Reshape(_center, center); }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { Reshape(_size, size); }

    static void Describe(TypeBuilder<BoxCollider>& type);

private:
    void BuildShape(ConvexShape& shape) const override;

    Vector3 _center = Vectors::Zero;
    Vector3 _size = Vectors::One;
};

/// Stays round under an uneven scale: the largest factor counts.
class SphereCollider final : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { Reshape(_center, center); }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { Reshape(_radius, radius); }

    static void Describe(TypeBuilder<SphereCollider>& type);

private:
    void BuildShape(ConvexShape& shape) const override;

    Vector3 _center = Vectors::Zero;
    float _radius = 0.5f;
};

/// Lies along the object's y axis, and is a sphere once the radius passes half the height.
class CapsuleCollider final : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { Reshape(_center, center); }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { Reshape(_radius, radius); }
    /// From tip to tip.
    float Height() const { return _height; }
    void SetHeight(float height) { Reshape(_height, height); }

    static void Describe(TypeBuilder<CapsuleCollider>& type);

private:
    void BuildShape(ConvexShape& shape) const override;

    Vector3 _center = Vectors::Zero;
    float _radius = 0.5f;
    float _height = 1.0f;
};

/// The convex hull of a mesh's vertices. Without a mesh it touches nothing.
class MeshCollider final : public Collider {
public:
    Mesh* SharedMesh() const;
    /// Set the mesh again after changing its vertices.
    void SetSharedMesh(Mesh* mesh);

    static void Describe(TypeBuilder<MeshCollider>& type);

private:
    void BuildShape(ConvexShape& shape) const override;

    Ref<Mesh> _mesh;
};

}  // namespace engine
