#pragma once

#include "engine/core/object.h"
#include "engine/math/quaternion.h"

#include <span>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

/// Lets an engine facility follow a transform without polling it.
class TransformWatcher {
public:
    /// The world pose has gone stale; it is told again only after somebody has read that pose. Called in the middle of
    /// the change, so it may only take a note.
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformWatcher() = default;

private:
    friend class Transform;

    TransformWatcher* _nextWatcher = nullptr;
};

/// A scene object's placement and its place in the hierarchy. It is a part of the object, and lives and dies with it.
class Transform final : public Object {
public:
    SceneObject& GetObject() const { return _object; }

    const Vector3& LocalPosition() const { return _localPosition; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    const Vector3& LocalScale() const { return _localScale; }
    Vector3 LocalEulerAngles() const { return ToEuler(_localRotation); }

    void SetLocalPosition(Vector3 position)
    {
        _localPosition = position;
        MarkChanged();
    }

    void SetLocalRotation(Quaternion rotation)
    {
        _localRotation = rotation;
        MarkChanged();
    }

    void SetLocalScale(Vector3 scale)
    {
        _localScale = scale;
        MarkChanged();
    }

    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale);

    Vector3 Position() const { return Vector3(LocalToWorld()[3]); }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    /// The scale along the object's own axes; inexact under a turned parent with an uneven scale.
    Vector3 WorldScale() const;
    Vector3 Right() const { return Rotation() * Vectors::Right; }
    Vector3 Up() const { return Rotation() * Vectors::Up; }
    Vector3 Forward() const { return Rotation() * Vectors::Forward; }

    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }
    void SetForward(Vector3 forward) { SetRotation(LookRotation(forward)); }
    /// Keeps the rotation when `point` is the object's own position.
    void LookAt(Vector3 point, Vector3 up = Vectors::Up);

    const Matrix4& LocalToWorld() const
    {
        if (_isStale)
            Refresh();
        return _localToWorld;
    }

    // A point takes position, rotation and scale; a vector rotation and scale; a direction only rotation.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 InverseTransformVector(Vector3 world) const;
    Vector3 InverseTransformDirection(Vector3 world) const { return Inverse(Rotation()) * world; }

    /// Set by a change to this transform or an ancestor, and cleared only by a reader.
    bool HasChanged() const { return _hasChanged; }
    void ClearChanged();

    Transform* Parent() const { return _parent; }
    Transform& Root();
    /// Becomes the last child of `parent`, or a root. Runs the hooks of any activation or deactivation that follows.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// True also for the transform itself.
    bool IsChildOf(const Transform& ancestor) const;

    /// Valid until the children change: where hooks may run, walk by index or over Refs.
    std::span<Transform* const> Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform& Child(int index) const;
    /// This transform and all below it, inactive ones included.
    int HierarchyCount() const;
    /// A descendant by its path of names, "Arm/Hand".
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    /// The index is clamped to the siblings that there are.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    /// A watcher follows one transform at a time, and is removed before it dies.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

private:
    friend class SceneObject;
    friend class SceneGraph;

    explicit Transform(SceneObject& object) : _object(object) {}

    void MarkChanged()
    {
        if (!_isStale)
            MarkTreeStale();
    }

    void MarkTreeStale();
    void Refresh() const;
    void SetWorldScale(Vector3 scale);

    // A stale transform has only stale descendants, and all of them have their changed flag set.
    mutable bool _isStale = true;
    bool _hasChanged = true;
    Vector3 _localPosition = Vectors::Zero;
    Quaternion _localRotation = NoRotation;
    Vector3 _localScale = Vectors::One;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    TransformWatcher* _watchers = nullptr;
    SceneObject& _object;
    mutable Matrix4 _localToWorld;
};

}  // namespace engine
