/*
 * Keeps local poses and derives world poses from them on demand. A change marks the transform and
 * its descendants stale and tells their watchers; reading LocalToWorld recomputes the matrix,
 * refreshing stale ancestors on the way. Further changes to a stale transform stop at once, so a
 * watcher hears nothing more until the pose has been read. World setters convert their value
 * through the chain of parents and then store it as a local one.
 */
#include "engine/scene/transform.h"

#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/scene/scene_graph.h"

#include <algorithm>

namespace engine {
namespace {

/// How a rotation appears through a parent's scale, which may mirror it. Its own inverse.
Quaternion Mirrored(Quaternion rotation, Vector3 scale)
{
    // Each component is multiplied by the signs of the other two axes. A scale of (-1, 1, 1) keeps
    // x and flips y and z; mirroring two axes keeps only the component of the third.
    const Vector3 signs(Sign(scale.x), Sign(scale.y), Sign(scale.z));
    return {rotation.w, rotation.x * signs.y * signs.z, rotation.y * signs.x * signs.z, rotation.z * signs.x * signs.y};
}

/// A flattened axis gives 0.
Vector3 Divided(Vector3 v, Vector3 scale)
{
    const auto divide = [](float value, float by) { return by != 0.0f ? value / by : 0.0f; };
    return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

Quaternion ToChildRotation(const Transform* parent, Quaternion world)
{
    if (!parent)
        return world;
    // Undoes the steps of Rotation() in reverse, from the root down: the ancestors' part first,
    // then this parent's rotation, then its mirroring.
    return Mirrored(Inverse(parent->LocalRotation()) * ToChildRotation(parent->Parent(), world), parent->LocalScale());
}

/// What `transform`'s ancestors multiply its local scale by, along its own axes.
Vector3 InheritedScale(const Transform& transform)
{
    // Even scales multiply exactly, so re-parenting a pooled object over and over never makes its size drift.
    float product = 1.0f;
    const Transform* above = transform.Parent();
    // Climbs while scales are even. Reaching the root means that the product is the whole answer:
    // parents of 2 and 0.5 give exactly 1.
    for (; above && above->LocalScale() == Vector3(above->LocalScale().x); above = above->Parent())
        product *= above->LocalScale().x;
    if (!above)
        return Vector3(product);

    // Compares each axis as the parent's matrix carries it with the same axis merely rotated.
    // Under an unturned parent scaled (2, 1, 1), a child turned 90 degrees about z gets (1, 2, 1),
    // as its y axis lies along the stretched one.
    const glm::mat3 worldAxes = glm::mat3_cast(transform.Rotation());
    const glm::mat3 axes = glm::mat3(transform.Parent()->LocalToWorld()) * glm::mat3_cast(transform.LocalRotation());
    return {Dot(worldAxes[0], axes[0]), Dot(worldAxes[1], axes[1]), Dot(worldAxes[2], axes[2])};
}

}  // namespace

void Transform::SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale)
{
    _localPosition = position;
    _localRotation = rotation;
    _localScale = scale;
    MarkChanged();
}

Quaternion Transform::Rotation() const
{
    LocalToWorld();  // counts as reading the pose, for the watchers
    Quaternion rotation = _localRotation;
    for (const Transform* above = _parent; above; above = above->_parent)
        rotation = above->_localRotation * Mirrored(rotation, above->_localScale);
    return rotation;
}

Vector3 Transform::WorldScale() const
{
    return _localScale * InheritedScale(*this);
}

void Transform::SetPosition(Vector3 position)
{
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation)
{
    // Normalized so that rounding in the chain of products does not build up in the stored
    // rotation.
    SetLocalRotation(glm::normalize(ToChildRotation(_parent, rotation)));
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation)
{
    // Neither conversion reads the cached matrix, so the second change finds the transform already
    // stale and watchers are told just once.
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetWorldScale(Vector3 scale)
{
    SetLocalScale(Divided(scale, InheritedScale(*this)));
}

void Transform::LookAt(Vector3 point, Vector3 up)
{
    const Vector3 direction = Normalized(point - Position());
    if (direction != Vectors::Zero)
        SetRotation(LookRotation(direction, up));
}

Vector3 Transform::TransformPoint(Vector3 local) const
{
    return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::TransformVector(Vector3 local) const
{
    // A w of 0 leaves out the translation.
    return Vector3(LocalToWorld() * Vector4(local, 0.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    // Undoes one level at a time from the root down instead of inverting the matrix, so a scale of
    // 0 on an axis yields 0 there and not a division by zero.
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    return Divided(Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

Vector3 Transform::InverseTransformVector(Vector3 world) const
{
    const Vector3 inParent = _parent ? _parent->InverseTransformVector(world) : world;
    return Divided(Inverse(_localRotation) * inParent, _localScale);
}

void Transform::ClearChanged()
{
    // The pose must be fresh before the flag is cleared: MarkChanged returns early on a stale
    // transform, so the next change would not set the flag again.
    LocalToWorld();
    _hasChanged = false;
}

Transform& Transform::Root()
{
    return _parent ? _parent->Root() : *this;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    PerEngine<SceneGraph>().SetParent(_object, parent, worldPositionStays);
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    return this == &ancestor || (_parent && _parent->IsChildOf(ancestor));
}

Transform& Transform::Child(int index) const
{
    return *At(_children, index);
}

int Transform::HierarchyCount() const
{
    int count = 1;
    for (const Transform* child : _children)
        count += child->HierarchyCount();
    return count;
}

Transform* Transform::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    for (Transform* child : _children) {
        if (child->_object.Name() != path.substr(0, slash))
            continue;
        // Siblings may share a name. If the first "Arm" has no "Hand", the search for "Arm/Hand"
        // goes on to the next "Arm".
        if (Transform* found = slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

int Transform::SiblingIndex() const
{
    const std::span<Transform* const> siblings = _parent ? _parent->Children() : PerEngine<SceneGraph>().Roots();
    const auto place = std::ranges::find(siblings, this);
    // A transform missing from the list reports 0.
    return place != siblings.end() ? static_cast<int>(place - siblings.begin()) : 0;
}

void Transform::SetSiblingIndex(int index)
{
    PerEngine<SceneGraph>().SetSiblingIndex(_object, index);
}

void Transform::AddWatcher(TransformWatcher& watcher)
{
    // Overwrites the watcher's link, so a watcher that is already in a list must be removed first.
    watcher._nextWatcher = std::exchange(_watchers, &watcher);
}

void Transform::RemoveWatcher(TransformWatcher& watcher)
{
    // Walks the links themselves, so the first watcher needs no special case; one that is not in
    // the list changes nothing.
    for (TransformWatcher** link = &_watchers; *link; link = &(*link)->_nextWatcher) {
        if (*link == &watcher) {
            *link = std::exchange(watcher._nextWatcher, nullptr);
            return;
        }
    }
}

void Transform::MarkTreeStale()
{
    _isStale = true;
    _hasChanged = true;
    for (TransformWatcher* watcher = _watchers; watcher; watcher = watcher->_nextWatcher)
        watcher->OnTransformChanged();
    // MarkChanged skips a child that is already stale, since everything below it is stale too.
    for (Transform* child : _children)
        child->MarkChanged();
}

void Transform::Refresh() const
{
    _localToWorld = ComposeMatrix(_localPosition, _localRotation, _localScale);
    // Refreshes a stale parent first, which keeps the rule that a fresh transform has no stale
    // ancestor.
    if (_parent)
        _localToWorld = _parent->LocalToWorld() * _localToWorld;
    _isStale = false;
}

}  // namespace engine
