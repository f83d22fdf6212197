/*
 * Runs the lifecycle hooks of components when objects or components are added, activated, enabled
 * or told of something. An operation first updates its flags, then gathers the affected components
 * in a Job, a section of a stack that nested jobs share, and only then calls hooks. Because a hook
 * may change the scene under a running job, each step tests again whether its component is still
 * due. Creation comes before enabling, and a pending first-frame hook before a notice.
 */
#include "engine/scene/scene_graph.h"

#include "engine/core/scope_exit.h"

#include <algorithm>

namespace engine {

void SceneGraph::Job::Add(Component& component)
{
    // The position within the job is stored beside the order so that sorting can tell components
    // of equal order apart; std::sort alone does not keep their sequence.
    _stack.push_back({component.GetType().ExecutionOrder, static_cast<std::uint32_t>(Size()), &component});
}

void SceneGraph::Job::AddAll(const SceneObject& object)
{
    for (Component* component : object.Components())
        Add(*component);
}

void SceneGraph::Job::SortByOrder()
{
    // Sorting starts at this job's own section, so the entries of outer jobs below it stay where
    // their loops expect them.
    std::sort(_stack.begin() + static_cast<std::ptrdiff_t>(_begin), _stack.end());
}

Component& SceneGraph::AddComponent(SceneObject& object, const TypeInfo& type)
{
    if (object.IsDestroyed())
        Fail("A {} cannot be added to {}, which has been destroyed", type.Name, object.Name());

    // Components from this index on count as new once the requirements are met, so required ones
    // wake in the same job.
    const std::size_t oldCount = object._components.size();
    Component& component = NewComponent(object, type);
    try {
        MeetRequirements(component);
    } catch (...) {
        DestroyNow(component);
        throw;
    }

    Job job(_jobs);
    for (Component* added : object.Components().subspan(oldCount))
        job.Add(*added);
    Wake(job);
    return component;
}

void SceneGraph::SetActive(SceneObject& object, bool active)
{
    if (active == object._isActiveSelf)
        return;
    // The flag must change before UpdateActivity, which compares the wanted state, derived from
    // this flag, with the current one.
    object._isActiveSelf = active;
    TellParent(object);
    UpdateActivity(object);
}

void SceneGraph::SetEnabled(Component& component, bool enabled)
{
    if (enabled == component._isEnabled)
        return;
    component._isEnabled = enabled;
    if (enabled)
        EnableIfDue(component);
    else
        DisableIfDue(component);
}

void SceneGraph::RunFirstFrameHooks()
{
    // A first-frame hook may enable further components, which join the list; the loop goes on
    // until a pass adds none.
    while (!_awaitingFirstFrame.empty()) {
        Job job(_jobs);
        for (const Ref<Component>& component : _awaitingFirstFrame) {
            if (component)
                job.Add(*component);
        }
        // Cleared before the hooks run, or the entries that they add would be lost.
        _awaitingFirstFrame.clear();
        job.SortByOrder();
        for (std::size_t i = 0; i < job.Size(); ++i)
            RunFirstFrameIfDue(job[i]);
    }
}

void SceneGraph::Notify(SceneObject& object, void (*hook)(Component&, void*), void* context)
{
    // Left unsorted: components hear a notice in their order on the object, not by execution
    // order.
    Job job(_jobs);
    job.AddAll(object);
    for (std::size_t i = 0; i < job.Size(); ++i) {
        Component& component = job[i];
        RunFirstFrameIfDue(component);
        // Tested after the first-frame hook, which may itself have destroyed the component.
        if (component._isCreated && !component.IsDestroyed())
            Log::Guarded([&] { hook(component, context); });
    }
}

bool SceneGraph::HearsNotice(const SceneObject& object, bool TypeInfo::*overrides)
{
    return std::ranges::any_of(object._components, [overrides](const Component* component) {
        return component->GetType().*overrides || IsFirstFrameDue(*component);
    });
}

void SceneGraph::Broadcast(const std::function<void(Component&)>& hook)
{
    // Inactive objects are gathered too, since activity is tested only when a component's turn
    // comes and an earlier hook may have changed it.
    Job job(_jobs);
    for (Transform* root : Roots())
        ForTree(root->_object, [&](SceneObject& object) { job.AddAll(object); });
    job.SortByOrder();
    for (std::size_t i = 0; i < job.Size(); ++i) {
        Component& component = job[i];
        if (component._isCreated && !component.IsDestroyed() && component._object->_isActiveInHierarchy)
            Log::Guarded([&] { hook(component); });
    }
}

void SceneGraph::UpdateActivity(SceneObject& object)
{
    if (ShouldBeActive(object) == object._isActiveInHierarchy)
        return;

    // The whole subtree is marked before the first hook runs, so hooks see it entirely in its new
    // state.
    Job job(_jobs);
    if (object._isActiveInHierarchy) {
        FirstError errors;
        MarkInactive(object, job);
        Sleep(job, errors);
        errors.Rethrow();
    } else {
        MarkActive(object, job);
        Wake(job);
    }
}

bool SceneGraph::ShouldBeActive(const SceneObject& object)
{
    // Looking one level up is enough, because the parent's flag already takes in its own
    // ancestors. MarkActive therefore sets an object's flag before it asks about the children.
    const Transform* parent = object._transform._parent;
    return object._isActiveSelf && !object._isStored && object._teardown == Teardown::None &&
           (!parent || parent->_object._isActiveInHierarchy);
}

void SceneGraph::MarkActive(SceneObject& object, Job& job)
{
    object._isActiveInHierarchy = true;
    job.AddAll(object);
    for (Transform* child : object._transform._children) {
        if (ShouldBeActive(child->_object))
            MarkActive(child->_object, job);
    }
}

void SceneGraph::MarkInactive(SceneObject& object, Job& job)
{
    object._isActiveInHierarchy = false;
    ++object._activePeriod;
    job.AddAll(object);
    for (Transform* child : object._transform._children) {
        if (child->_object._isActiveInHierarchy)
            MarkInactive(child->_object, job);
    }
}

void SceneGraph::Wake(Job& job)
{
    job.SortByOrder();
    FirstError errors;
    // Each pass takes one group of equal order and creates all of it before enabling any of it.
    // With orders -1, 0, 0 the first component is created and enabled, then the other two are
    // created, then both are enabled.
    for (std::size_t begin = 0, end = 0; begin < job.Size(); begin = end) {
        const int order = job[begin]._type->ExecutionOrder;
        for (; end < job.Size() && job[end]._type->ExecutionOrder == order; ++end)
            errors.Run([&] { CreateIfDue(job[end]); });
        for (std::size_t i = begin; i < end; ++i)
            errors.Run([&] { EnableIfDue(job[i]); });
    }
    errors.Rethrow();
}

void SceneGraph::Sleep(const Job& job, FirstError& errors)
{
    for (std::size_t i = 0; i < job.Size(); ++i)
        errors.Run([&] { DisableIfDue(job[i]); });
}

void SceneGraph::CreateIfDue(Component& component)
{
    // A disabled component is still created; only its object's activity matters here.
    if (component._isCreated || component._isTearingDown || !component._object->_isActiveInHierarchy)
        return;
    component._isCreated = true;
    // Holds EnableIfDue off while OnCreate runs, so enabling waits until creation is over. The
    // flag is reset even if the hook throws.
    component._isCreating = true;
    const ScopeExit done([&] { component._isCreating = false; });
    component.OnCreate();
}

void SceneGraph::EnableIfDue(Component& component)
{
    if (component._isRunning || !component._isCreated || component._isCreating || component._isTearingDown ||
        !component.IsActiveAndEnabled())
        return;
    // Set before the hook, so that a component disabling itself in OnEnable is found running and
    // is properly taken off the lists.
    component._isRunning = true;
    for (HookList& list : _hookLists)
        list.Add(component);
    if (component._awaitsFirstFrame)
        _awaitingFirstFrame.emplace_back(component);
    component.OnEnable();
}

void SceneGraph::DisableIfDue(Component& component)
{
    if (!component._isRunning || (component.IsActiveAndEnabled() && !component._isTearingDown))
        return;
    component._isRunning = false;
    for (HookList& list : _hookLists)
        list.Remove(component);
    component.OnDisable();
}

bool SceneGraph::IsFirstFrameDue(const Component& component)
{
    return component._awaitsFirstFrame && component._isRunning && !component._isDoomed && !component._object->_isDoomed;
}

void SceneGraph::RunFirstFrameIfDue(Component& component)
{
    if (!IsFirstFrameDue(component))
        return;
    // Cleared before the call, so neither a notice sent from inside the hook nor a second list
    // entry, left by disabling and enabling again, runs it twice.
    component._awaitsFirstFrame = false;
    Log::Guarded([&] { component.OnFirstFrame(); });
}

}  // namespace engine
