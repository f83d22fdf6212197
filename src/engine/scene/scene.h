#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Where a new copy goes. Without a position or rotation it takes the original's local values as its own.
struct Placement {
    Transform* Parent = nullptr;
    const Vector3* Position = nullptr;  ///< In the world.
    const Quaternion* Rotation = nullptr;
    /// Keeps the original's world position, rotation and scale instead.
    bool KeepsWorldPose = false;
};

namespace detail {
SceneObject& Copy(const SceneObject& original, const Placement& placement);
Component& Copy(const Component& original, const Placement& placement);
}  // namespace detail

// Instantiate copies an object's whole tree and keeps its name. Given a component, it returns that component's copy.
// A copy takes the described fields only, and a copy of an active original wakes inside the call.

template <class T>
T& Instantiate(const T& original, Transform* parent = nullptr, bool worldPositionStays = false)
{
    return static_cast<T&>(detail::Copy(original, {.Parent = parent, .KeepsWorldPose = worldPositionStays}));
}

template <class T>
T& Instantiate(const T& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr)
{
    return static_cast<T&>(detail::Copy(original, {parent, &position, &rotation}));
}

/// Destroys at the frame's end. Destroying twice is harmless.
void Destroy(SceneObject& object);
void Destroy(Component& component);
/// Runs the hooks inside the call. The memory stays until the frame's end.
void DestroyNow(SceneObject& object);
void DestroyNow(Component& component);

namespace Scene {

/// Builds the scene file whole, adds its roots and wakes them together.
void Load(std::string_view path);

std::vector<Ref<SceneObject>> Roots();
/// An object by its path from a root, active or not.
SceneObject* Find(std::string_view path);
/// Live objects in the scene.
int ObjectCount();

/// The first component of a type on an active object, woken or not, enabled or not.
template <class T>
T* FindComponent()
{
    for (const Ref<SceneObject>& root : Roots()) {
        if (T* match = root->IsActiveInHierarchy() ? root->GetComponentInChildren<T>() : nullptr)
            return match;
    }
    return nullptr;
}

template <class T>
std::vector<Ref<T>> FindComponents(Search search = Search::ActiveOnly)
{
    std::vector<Ref<T>> matches;
    for (const Ref<SceneObject>& root : Roots()) {
        if (root->IsActiveInHierarchy() || search == Search::IncludeInactive)
            root->AppendComponentsInChildren(matches, search);
    }
    return matches;
}

}  // namespace Scene
}  // namespace engine
