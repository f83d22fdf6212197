#pragma once

#include "engine/core/first_error.h"
#include "engine/data/data_reader.h"
#include "engine/scene/hook_list.h"
#include "engine/scene/scene.h"

#include <functional>

namespace engine {

/// Owns every scene object and runs the life cycle of their components. Game code reaches it through SceneObject,
/// Component, Transform and scene.h; only the engine includes this file.
///
/// Hooks nest and may change anything, so each job first lists its components and tests each again at its turn. The
/// lists can hold plain pointers because memory is freed only between frames.
class SceneGraph {
public:
    // Building, without any hook. An object without a parent belongs nowhere until it is added or stored.

    SceneObject& NewObject(std::string name, SceneObject* parent);
    Component& NewComponent(SceneObject& object, const TypeInfo& type, bool isEnabled = true);
    /// Adds what the component requires in front of it, or throws.
    void MeetRequirements(Component& component);
    /// Makes a built tree a stored original.
    void Store(SceneObject& root);
    /// Frees a built or stored tree at the frame's end.
    void Discard(SceneObject& root);
    /// Makes the children of a built object roots of the scene, wakes them together, and discards the object.
    void AddChildrenAsRoots(SceneObject& holder);

    // Changes that run hooks.

    SceneObject& Create(std::string name, Transform* parent);
    /// Returns the copy of `wanted`, which is `original` or one of its components.
    Object& Copy(const SceneObject& original, const Object& wanted, const Placement& placement);
    Component& AddComponent(SceneObject& object, const TypeInfo& type);
    void SetActive(SceneObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void SetLayer(SceneObject& object, int layer);
    void SetParent(SceneObject& object, Transform* parent, bool worldPositionStays);
    void SetSiblingIndex(SceneObject& object, int index);
    void Doom(SceneObject& object);
    void Doom(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);

    // The frame loop's calls.

    void RunFirstFrameHooks();
    void RunHooks(FrameHook hook) { _hookLists[static_cast<int>(hook)].Run(); }
    void Notify(SceneObject& object, void (*hook)(Component&, void*), void* context);
    /// Whether a notice of the hook that the flag marks would run anything on the object.
    static bool HearsNotice(const SceneObject& object, bool TypeInfo::*overrides);
    /// To every created component on an active object, by class order.
    void Broadcast(const std::function<void(Component&)>& hook);
    void DestroyDoomed();
    /// Tears the whole scene down together.
    void DestroyAll();
    bool HasDestroyedObjects() const { return !_deadObjects.empty() || !_deadComponents.empty(); }
    void FreeDestroyedObjects();
    void FreeEverything();

    std::span<Transform* const> Roots();

private:
    using Teardown = SceneObject::Teardown;

    struct Turn {
        int Order;
        std::uint32_t Sequence;
        Component* Member;

        auto operator<=>(const Turn&) const = default;
    };

    /// A job's list of components: the top of a stack that nested jobs share, so that none allocates.
    class Job {
    public:
        explicit Job(std::vector<Turn>& stack) : _stack(stack), _begin(stack.size()) {}
        Job(const Job&) = delete;
        ~Job() { _stack.resize(_begin); }

        void Add(Component& component);
        void AddAll(const SceneObject& object);
        void SortByOrder();
        std::size_t Size() const { return _stack.size() - _begin; }
        Component& operator[](std::size_t index) const { return *_stack[_begin + index].Member; }

    private:
        std::vector<Turn>& _stack;
        std::size_t _begin;
    };

    template <class Visit>
    static void ForTree(SceneObject& object, const Visit& visit)
    {
        visit(object);
        for (Transform* child : object._transform._children)
            ForTree(child->_object, visit);
    }

    // scene_graph.cpp: the hierarchy and copying
    void Link(SceneObject& object, Transform* parent);
    void Unlink(SceneObject& object);
    void RequireUsableParent(const SceneObject& object, const Transform* parent) const;
    SceneObject& CopyTree(const SceneObject& original, SceneObject* parent);
    void CopyFields(const SceneObject& original, SceneObject& copy) const;
    static void Place(SceneObject& copy, const SceneObject& original, const Placement& placement);
    static void Tell(const SceneObject& object, void (Component::*notice)());
    static void TellParent(const SceneObject& object);

    // scene_graph_hooks.cpp: waking and sleeping
    void UpdateActivity(SceneObject& object);
    static bool ShouldBeActive(const SceneObject& object);
    static void MarkActive(SceneObject& object, Job& job);
    static void MarkInactive(SceneObject& object, Job& job);
    void Wake(Job& job);
    void Sleep(const Job& job, FirstError& errors);
    void CreateIfDue(Component& component);
    void EnableIfDue(Component& component);
    void DisableIfDue(Component& component);
    void RunFirstFrameIfDue(Component& component);
    static bool IsFirstFrameDue(const Component& component);

    // scene_graph_destruction.cpp
    void InheritFate(SceneObject& object);
    void TearDown(const std::vector<SceneObject*>& roots, FirstError& errors);
    void EndIfDue(Component& component);
    void Bury(SceneObject& object);

    std::vector<Transform*> _roots;  // null where one has left
    std::size_t _rootGaps = 0;
    std::vector<SceneObject*> _stored;
    std::array<HookList, FrameHookCount> _hookLists{HookList(FrameHook::PhysicsStep), HookList(FrameHook::Frame),
                                                    HookList(FrameHook::LateFrame)};
    std::vector<Ref<Component>> _awaitingFirstFrame;
    std::vector<Turn> _jobs;
    Copier _copier;
    std::vector<ObjectHandle> _doomed;
    std::vector<std::unique_ptr<SceneObject>> _deadObjects;
    std::vector<std::unique_ptr<Component>> _deadComponents;
    bool _isQuitting = false;
};

}  // namespace engine
