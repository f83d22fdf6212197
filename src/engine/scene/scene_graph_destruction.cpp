/*
 * Ends objects and components in stages. Doom marks its target at once and queues it for
 * DestroyDoomed; DestroyNow and DestroyAll run the teardown hooks directly. Bury then cuts an
 * object's links, invalidates it and hands it to the dead list, which FreeDestroyedObjects
 * empties, so plain pointers held by running jobs stay usable until then. Discard goes straight to
 * Bury, without hooks.
 */
#include "engine/scene/scene_graph.h"

#include <algorithm>

namespace engine {
namespace {

void RefuseStored(const SceneObject& object)
{
    if (object.IsStored())
        Fail("{} belongs to a stored original, which cannot be destroyed", object.Path());
}

}  // namespace

void SceneGraph::Discard(SceneObject& root)
{
    std::erase(_stored, &root);
    std::vector<SceneObject*> objects;
    // Listed first because Bury changes the child lists that this walks. Parents precede their
    // children here, so the reverse order buries children first.
    ForTree(root, [&](SceneObject& object) { objects.push_back(&object); });
    std::for_each(objects.rbegin(), objects.rend(), [this](SceneObject* object) { Bury(*object); });
}

void SceneGraph::Doom(SceneObject& object)
{
    RefuseStored(object);
    if (object.IsDestroyed() || std::exchange(object._isDestructionAsked, true))
        return;
    InheritFate(object);
    _doomed.emplace_back(&object);
}

void SceneGraph::Doom(Component& component)
{
    RefuseStored(*component._object);
    if (!component.IsDestroyed() && !std::exchange(component._isDoomed, true))
        _doomed.emplace_back(&component);
}

void SceneGraph::DestroyNow(SceneObject& object)
{
    RefuseStored(object);
    // Anything but None means that a teardown already holds the object, so a hook that destroys
    // its own object again stops here.
    if (object._teardown != Teardown::None)
        return;
    FirstError errors;
    TearDown({&object}, errors);
    errors.Rethrow();
}

void SceneGraph::DestroyNow(Component& component)
{
    if (component.IsDestroyed() || std::exchange(component._isTearingDown, true))
        return;
    FirstError errors;
    errors.Run([&] { DisableIfDue(component); });
    errors.Run([&] { EndIfDue(component); });
    // One of those hooks may have destroyed the whole object.
    if (!component.IsDestroyed()) {
        std::erase(component._object->_components, &component);
        component.Invalidate();
        _deadComponents.emplace_back(&component);
    }
    errors.Rethrow();
}

void SceneGraph::DestroyDoomed()
{
    // By index: what the hooks doom goes in this same pass.
    for (std::size_t i = 0; i < _doomed.size(); ++i) {
        // A null fails both casts below and is passed over.
        Object* doomed = _doomed[i].Find();
        if (auto* object = dynamic_cast<SceneObject*>(doomed))
            Log::Guarded([&] { DestroyNow(*object); });
        else if (auto* component = dynamic_cast<Component*>(doomed))
            Log::Guarded([&] { DestroyNow(*component); });
    }
    _doomed.clear();
}

void SceneGraph::DestroyAll()
{
    // The last hooks may create objects, such as a singleton that they ask for. Those go in a further round.
    constexpr int MaxRounds = 8;
    // InheritFate reads this: while quitting, an object that a hook moves out of a dying parent
    // stays in the teardown instead of being spared.
    _isQuitting = true;
    for (int round = 0; round < MaxRounds && !Roots().empty(); ++round) {
        std::vector<SceneObject*> roots;
        for (Transform* root : Roots())
            roots.push_back(&root->_object);
        FirstError errors;
        TearDown(roots, errors);
        Log::Guarded([&] { errors.Rethrow(); });
    }
}

void SceneGraph::FreeDestroyedObjects()
{
    _deadComponents.clear();
    _deadObjects.clear();
}

void SceneGraph::FreeEverything()
{
    // Calling Roots each time closes the gap that Discard has just left, so back() is not null.
    while (!Roots().empty())
        Discard(_roots.back()->_object);
    while (!_stored.empty())
        Discard(*_stored.back());
    FreeDestroyedObjects();
}

/// After a move or a new doom: an object shares the doom and the teardown of its ancestors, and loses them by leaving.
void SceneGraph::InheritFate(SceneObject& object)
{
    const SceneObject* parent = object._transform._parent ? &object._transform._parent->_object : nullptr;
    const bool isDoomed = object._isDestructionAsked || (parent && parent->_isDoomed);

    Teardown teardown = object._teardown;
    // Only Disabling, even under a parent that is already Destroying: the scan in TearDown takes a
    // child that is not yet Destroying for a new arrival.
    if (parent && parent->_teardown != Teardown::None)
        teardown = std::max(teardown, Teardown::Disabling);
    else if (teardown == Teardown::Disabling && !object._isDestructionAsked && !_isQuitting)
        teardown = Teardown::None;

    if (isDoomed == object._isDoomed && teardown == object._teardown)
        return;
    object._isDoomed = isDoomed;
    object._teardown = teardown;
    // A spared component that still waits for its first-frame hook is queued again. HookList
    // passes over it while it waits, so it would get no per-frame calls if its earlier entry were
    // gone.
    for (Component* component : object._components) {
        if (!isDoomed && component->_isRunning && component->_awaitsFirstFrame)
            _awaitingFirstFrame.emplace_back(component);
    }
    for (Transform* child : object._transform._children)
        InheritFate(child->_object);
}

// Marks every tree before the first hook runs, so that hooks see all of it as dying. After Sleep,
// what is still Disabling becomes Destroying, which InheritFate never lowers. OnDestroy then runs
// in rounds: if [A, B] have ended and a hook has moved C under B, the scan appends C and the next
// round ends C alone.
void SceneGraph::TearDown(const std::vector<SceneObject*>& roots, FirstError& errors)
{
    std::vector<SceneObject*> objects;
    {
        Job job(_jobs);
        for (SceneObject* root : roots) {
            // Keeps InheritFate from sparing a root that a hook moves elsewhere.
            root->_isDestructionAsked = true;
            ForTree(*root, [&](SceneObject& object) {
                object._isDoomed = true;
                object._teardown = std::max(object._teardown, Teardown::Disabling);
                object._isActiveInHierarchy = false;
                ++object._activePeriod;
                objects.push_back(&object);
                job.AddAll(object);
            });
        }
        Sleep(job, errors);
    }

    // What a hook has moved out is spared. What one moves in joins the list, until nothing more is found.
    std::erase_if(objects, [](SceneObject* object) { return object->_teardown != Teardown::Disabling; });
    for (SceneObject* object : objects)
        object->_teardown = Teardown::Destroying;
    for (std::size_t ended = 0; ended < objects.size();) {
        Job job(_jobs);
        for (; ended < objects.size(); ++ended)
            job.AddAll(*objects[ended]);
        for (std::size_t i = 0; i < job.Size(); ++i)
            errors.Run([&] { EndIfDue(job[i]); });

        // By index, as the list grows during the scan; the children of a new arrival are thus
        // found in the same scan.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            for (Transform* child : objects[i]->_transform._children) {
                if (std::exchange(child->_object._teardown, Teardown::Destroying) != Teardown::Destroying)
                    objects.push_back(&child->_object);
            }
        }
    }

    // Comes before Bury, which removes the link to the parent.
    for (SceneObject* root : roots)
        TellParent(*root);
    std::for_each(objects.rbegin(), objects.rend(), [this](SceneObject* object) { Bury(*object); });
}

void SceneGraph::EndIfDue(Component& component)
{
    // Makes DestroyNow return at once for this component. _hasEnded limits OnDestroy to one call,
    // and a component that was not created gets none.
    component._isTearingDown = true;
    if (component._isCreated && !std::exchange(component._hasEnded, true))
        component.OnDestroy();
}

void SceneGraph::Bury(SceneObject& object)
{
    if (object.IsDestroyed())
        return;
    // Children are left only when an enclosing teardown, still under way, holds them.
    for (Transform* child : std::exchange(object._transform._children, {}))
        child->_parent = nullptr;
    Unlink(object);
    for (Component* component : object._components)
        component->Invalidate();
    object._transform.Invalidate();
    object.Invalidate();
    // Needed for trees from Discard, which did not pass through TearDown: DestroyNow goes by this
    // value.
    object._teardown = Teardown::Destroying;
    _deadObjects.emplace_back(&object);
}

}  // namespace engine
