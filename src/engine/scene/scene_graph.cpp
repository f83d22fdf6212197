/*
 * Builds, copies and rearranges trees of objects. Building runs no hook; a change to the live
 * scene links the object, lets it inherit the fate of its new parent, and then tells the parent
 * and updates activity, both of which can run hooks. Hooks may call back into the graph, so shared
 * state such as the copier must be done with by then. A root that leaves only blanks its slot, so
 * the other roots' indexes hold until Roots closes the gaps.
 */
#include "engine/scene/scene_graph.h"

#include "engine/scene/layers.h"

#include <algorithm>

namespace engine {

SceneObject& SceneGraph::NewObject(std::string name, SceneObject* parent)
{
    // No smart pointer owns the object until Bury hands it to _deadObjects, so a built tree has to
    // be added, stored or discarded.
    auto* object = new SceneObject(std::move(name));
    if (parent)
        Link(*object, &parent->_transform);
    return *object;
}

Component& SceneGraph::NewComponent(SceneObject& object, const TypeInfo& type, bool isEnabled)
{
    if (!type.IsComponent || !type.MakeObject)
        Fail("{} is not a component that can be made", type.Name);
    auto* component = static_cast<Component*>(type.MakeObject());
    component->_object = &object;
    component->_type = &type;
    component->_isEnabled = isEnabled;
    component->_awaitsFirstFrame = type.HasFirstFrameHook;
    object._components.push_back(component);
    return *component;
}

// Walks the type and its bases, and takes a requirement as met when any component on the object
// meets it. An added component is already listed when its own requirements are checked, so two
// types that require each other do not recurse for ever.
void SceneGraph::MeetRequirements(Component& component)
{
    std::vector<Component*>& components = component._object->_components;
    for (const TypeInfo* type = component._type; type; type = type->Base) {
        for (const Requirement& requirement : type->Requirements) {
            if (std::ranges::any_of(components, [&](Component* other) { return requirement.IsMetBy(*other); }))
                continue;
            if (!requirement.Added)
                Fail("{} needs a {} on its object", component._type->Name, ShortTypeName(*requirement.Wanted));
            Component& added = NewComponent(*component._object, requirement.Added());
            // NewComponent appends, so this moves the last entry to just before `component`: [A,
            // B, C] with D added for B becomes [A, D, B, C].
            std::rotate(std::ranges::find(components, &component), components.end() - 1, components.end());
            MeetRequirements(added);
        }
    }
}

void SceneGraph::Store(SceneObject& root)
{
    ForTree(root, [](SceneObject& object) { object._isStored = true; });
    _stored.push_back(&root);
}

void SceneGraph::AddChildrenAsRoots(SceneObject& holder)
{
    Job job(_jobs);
    // Emptying the holder's list here leaves Discard only the holder itself to bury.
    for (Transform* root : std::exchange(holder._transform._children, {})) {
        Link(root->_object, nullptr);
        if (ShouldBeActive(root->_object))
            MarkActive(root->_object, job);
    }
    Discard(holder);
    Wake(job);
}

SceneObject& SceneGraph::Create(std::string name, Transform* parent)
{
    if (parent && parent->IsDestroyed())
        Fail("{} cannot be created under a destroyed object", name);
    // Linked separately below, because Link also turns a parentless object into a root, which
    // NewObject does not.
    SceneObject& object = NewObject(std::move(name), nullptr);
    object._isStored = parent && parent->_object._isStored;
    Link(object, parent);
    InheritFate(object);
    UpdateActivity(object);
    TellParent(object);
    return object;
}

Object& SceneGraph::Copy(const SceneObject& original, const Object& wanted, const Placement& placement)
{
    if (wanted.IsDestroyed())
        Fail("{} cannot be copied: it has been destroyed", original.Name());
    if (placement.Parent && (placement.Parent->IsDestroyed() || placement.Parent->_object._isStored))
        Fail("A copy of {} cannot go under a destroyed object or a stored original", original.Name());

    // Two passes: CopyTree registers every original with its copy before CopyFields starts, so a
    // field can refer to something that comes later in the tree.
    _copier.Clear();
    SceneObject& copy = CopyTree(original, nullptr);
    _copier.Seal();
    try {
        CopyFields(original, copy);
    } catch (...) {
        // The copy is not linked into the scene yet and has run no hook, so it can be buried
        // without teardown.
        Discard(copy);
        throw;
    }
    // Looked up before any hook runs: TellParent or UpdateActivity may lead to another Copy, which
    // clears the shared copier.
    Object& result = *_copier.Remap(ObjectHandle(&wanted)).Find();

    Link(copy, placement.Parent);
    Place(copy, original, placement);
    InheritFate(copy);
    TellParent(copy);
    UpdateActivity(copy);
    return result;
}

void SceneGraph::SetLayer(SceneObject& object, int layer)
{
    if (layer == object._layer)
        return;
    if (layer < 0 || layer >= Layers::Count)
        FailOutOfRange("layer", layer);
    object._layer = static_cast<std::uint8_t>(layer);
    Tell(object, &Component::OnLayerChanged);
}

// The world pose is read while the old parent still applies, and the old parent is told while the
// object is still its child. Fate follows the new link: an object that leaves a doomed tree is
// spared unless its own destruction was asked for. Activity comes last, as the new parent may
// differ in it.
void SceneGraph::SetParent(SceneObject& object, Transform* parent, bool worldPositionStays)
{
    Transform& transform = object._transform;
    if (parent == transform._parent || object.IsDestroyed())
        return;
    RequireUsableParent(object, parent);

    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    const Vector3 scale = transform.WorldScale();
    TellParent(object);
    Unlink(object);
    Link(object, parent);
    transform.MarkChanged();
    if (worldPositionStays) {
        transform.SetPositionAndRotation(position, rotation);
        transform.SetWorldScale(scale);
    }

    InheritFate(object);
    TellParent(object);
    if (object._isActiveInHierarchy)
        ForTree(object, [](SceneObject& moved) { Tell(moved, &Component::OnParentChanged); });
    UpdateActivity(object);
}

void SceneGraph::SetSiblingIndex(SceneObject& object, int index)
{
    Transform* parent = object._transform._parent;
    if (object.IsDestroyed() || (!parent && object._isStored))
        return;

    std::vector<Transform*>& siblings = parent ? parent->_children : _roots;
    // The object leaves the list before the index is applied: moving A in [A, B, C] to 1 gives [B,
    // A, C], while 9 is clamped to 2, the end.
    std::erase_if(siblings, [&](Transform* sibling) { return !sibling || sibling == &object._transform; });
    siblings.insert(siblings.begin() + Clamp(index, 0, Count(siblings)), &object._transform);
    if (!parent) {
        _rootGaps = 1;  // has Roots number them afresh
        Roots();
    }
    TellParent(object);
}

std::span<Transform* const> SceneGraph::Roots()
{
    // Without gaps the indexes are right already. The span views _roots itself, so a caller must
    // not keep it across changes to the roots.
    if (std::exchange(_rootGaps, 0) > 0) {
        std::erase(_roots, nullptr);
        for (std::uint32_t i = 0; i < _roots.size(); ++i)
            _roots[i]->_object._rootIndex = i;
    }
    return _roots;
}

void SceneGraph::Link(SceneObject& object, Transform* parent)
{
    object._transform._parent = parent;
    if (parent) {
        parent->_children.push_back(&object._transform);
        return;
    }
    // Keeps gaps from piling up when roots come and go between calls of Roots. Of 10 slots with 6
    // gaps 4 remain, and the new root gets index 4.
    if (_rootGaps > _roots.size() / 2)
        Roots();
    object._rootIndex = static_cast<std::uint32_t>(_roots.size());
    _roots.push_back(&object._transform);
}

void SceneGraph::Unlink(SceneObject& object)
{
    Transform& transform = object._transform;
    if (Transform* parent = std::exchange(transform._parent, nullptr)) {
        // From the back, where the pool's most recent return is.
        std::vector<Transform*>& siblings = parent->_children;
        siblings.erase(std::find(siblings.rbegin(), siblings.rend(), &transform).base() - 1);
    } else if (object._rootIndex < _roots.size() && _roots[object._rootIndex] == &transform) {
        // The condition compares the slot itself because built and stored trees have no parent
        // either, yet are not in _roots; their index could name another root's slot.
        _roots[object._rootIndex] = nullptr;
        ++_rootGaps;
    }
}

void SceneGraph::RequireUsableParent(const SceneObject& object, const Transform* parent) const
{
    if (object._isStored || (parent && parent->_object._isStored))
        Fail("{} cannot be re-parented: a stored original stays as it is, so use a copy", object.Path());
    if (parent && parent->IsDestroyed())
        Fail("{} cannot go under a destroyed object", object.Path());
    // A cycle would make walks such as ForTree recurse without end.
    if (parent && parent->IsChildOf(object._transform))
        Fail("{} cannot go under itself", object.Path());
}

// Keeps components and children in the original's order, because CopyFields pairs the two trees by
// index.
SceneObject& SceneGraph::CopyTree(const SceneObject& original, SceneObject* parent)
{
    SceneObject& copy = NewObject(original._name, parent);
    copy._tag = original._tag;
    copy._layer = original._layer;
    copy._isActiveSelf = original._isActiveSelf;
    copy._isStatic = original._isStatic;
    const Transform& from = original._transform;
    copy._transform.SetLocalPose(from._localPosition, from._localRotation, from._localScale);
    _copier.Add(original, copy);
    _copier.Add(from, copy._transform);

    copy._components.reserve(original._components.size());
    for (const Component* component : original._components)
        _copier.Add(*component, NewComponent(copy, *component->_type, component->_isEnabled));
    copy._transform._children.reserve(from._children.size());
    for (const Transform* child : from._children)
        CopyTree(child->_object, &copy);
    return copy;
}

void SceneGraph::CopyFields(const SceneObject& original, SceneObject& copy) const
{
    for (std::size_t i = 0; i < original._components.size(); ++i) {
        const Component* from = original._components[i];
        // A dynamic_cast to void* gives the start of the most derived object, whichever base the
        // pointer is typed as.
        _copier.CopyFields(*from->_type, dynamic_cast<void*>(copy._components[i]), dynamic_cast<const void*>(from));
    }
    for (std::size_t i = 0; i < original._transform._children.size(); ++i)
        CopyFields(original._transform._children[i]->_object, copy._transform._children[i]->_object);
}

void SceneGraph::Place(SceneObject& copy, const SceneObject& original, const Placement& placement)
{
    Transform& transform = copy._transform;
    // World values depend on the parent, so Copy links before it places. If the placement asks for
    // nothing, the local pose set in CopyTree stands.
    if (placement.KeepsWorldPose) {
        transform.SetPositionAndRotation(original._transform.Position(), original._transform.Rotation());
        transform.SetWorldScale(original._transform.WorldScale());
    }
    if (placement.Position)
        transform.SetPosition(*placement.Position);
    if (placement.Rotation)
        transform.SetRotation(*placement.Rotation);
}

void SceneGraph::Tell(const SceneObject& object, void (Component::*notice)())
{
    for (Component* component : object._components) {
        if (component->_isRunning)
            (component->*notice)();
    }
}

// Reads the current link, so SetParent calls it before Unlink for the old parent and after Link
// for the new one.
void SceneGraph::TellParent(const SceneObject& object)
{
    if (const Transform* parent = object._transform._parent)
        Tell(parent->_object, &Component::OnChildrenChanged);
}

}  // namespace engine
