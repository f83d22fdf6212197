/*
 * Builds scene objects from resolved data in two passes, and answers references by the keys that
 * the data used. The constructor makes the objects and components and records them in _entries by
 * instance id. ReadFields then walks the data again and fills in the components, so that a field
 * can refer to an object written further down. Both passes need the same data, because the second
 * expects an entry for each key it meets. The static lookups try the index first and fall back to
 * names.
 */
#include "engine/data/object_tree.h"

#include "engine/core/per_engine.h"
#include "engine/data/codec.h"
#include "engine/data/documents.h"
#include "engine/data/type_registry.h"
#include "engine/scene/scene_graph.h"

#include <algorithm>

namespace engine {
namespace {

// "Tree#1" gives "Tree". Without a '#', find returns npos and substr keeps the whole key.
std::string_view WithoutLabel(std::string_view key)
{
    return key.substr(0, key.find('#'));
}

// The shared empty list lets a missing key be returned by reference, so that callers can loop
// without a check.
const std::vector<DataNode::Member>& MembersOf(const DataNode& data, std::string_view key)
{
    static const std::vector<DataNode::Member> none;
    const DataNode* map = data.Find(key);
    return map ? map->Members() : none;
}

// Stops infinities and NaN before they reach a transform.
Vector3 ReadFinite(const DataNode& node, DataReader& reader)
{
    Vector3 vector;
    ReadValue(vector, node, reader);
    if (!std::isfinite(vector.x) || !std::isfinite(vector.y) || !std::isfinite(vector.z))
        node.FailExpecting("finite numbers");
    return vector;
}

// A key that matches no branch has no effect. "children" comes through here too and is left for
// Build, and "active" acts only when it is false.
void ReadProperty(SceneObject& object, const std::string& key, const DataNode& value, DataReader& reader)
{
    Transform& transform = object.GetTransform();
    if (key == "name")
        object.SetName(value.AsText());
    else if (key == "tag")
        object.SetTag(value.AsText());
    else if (key == "layer")
        object.SetLayer(Layers::IndexOf(value.AsText()));
    else if (key == "static")
        object.SetStatic(value.AsBool());
    else if (key == "active" && !value.AsBool())
        object.SetActive(false);
    else if (key == "position")
        transform.SetLocalPosition(ReadFinite(value, reader));
    else if (key == "rotation")
        transform.SetLocalEulerAngles(ReadFinite(value, reader));
    else if (key == "scale")
        transform.SetLocalScale(value.IsNumber() ? Vector3(value.AsFloat()) : ReadFinite(value, reader));
}

}  // namespace

std::string_view StemOf(std::string_view path)
{
    // "props/Lamp.json" gives "Lamp", and "a.b.json" gives "a.b". Without a slash, rfind returns
    // npos, and adding 1 wraps round to 0, the start of the path.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

TreeIndex::TreeIndex(const DataNode& data, std::string_view file)
    : _file(file), _root(PerEngine<SceneGraph>().NewObject(std::string(StemOf(file)), nullptr))
{
    // A constructor that throws never gets its destructor run, so the partly built tree must be
    // discarded here before the error goes on.
    try {
        Build(*_root, data);
    } catch (...) {
        PerEngine<SceneGraph>().Discard(*_root);
        throw;
    }
}

void TreeIndex::ReadFields(const DataNode& data) const
{
    ReadFields(*_root, data);
}

// Climbs until an entry lists the file. The topmost object ends the climb even if it is not
// listed, and it is always the answer when there is no index.
SceneObject& TreeIndex::RootOf(const TreeIndex* tree, SceneObject& object, std::string_view file)
{
    const Entry* entry = EntryOf(tree, object);
    const Transform* parent = object.GetTransform().Parent();
    if (!parent || (entry && std::ranges::find(entry->RootOf, file) != entry->RootOf.end()))
        return object;
    return RootOf(tree, parent->GetObject(), file);
}

// "../Speaker" goes to the parent and then to its child "Speaker". Empty steps and "." stay where
// they are, so an empty path gives the start itself.
SceneObject& TreeIndex::Follow(const TreeIndex* tree, SceneObject& start, std::string_view path)
{
    SceneObject* object = &start;
    for (std::string_view rest = path; !rest.empty();) {
        const std::string_view step = rest.substr(0, rest.find('/'));
        // Removes the step and its slash. The last step has no slash, and removing more than is
        // left would be undefined behaviour, hence the minimum.
        rest.remove_prefix(std::min(step.size() + 1, rest.size()));
        if (step == "..") {
            const Transform* parent = object->GetTransform().Parent();
            object = parent ? &parent->GetObject() : nullptr;
        } else if (!step.empty() && step != ".") {
            object = FindChild(tree, *object, step);
        }
        if (!object)
            Fail("the path \"{}\" leads nowhere at \"{}\"", path, step);
    }
    return *object;
}

// With a key, the component must both exist and fit the kind. Without one the order matters: a
// kind that accepts any Object gets the scene object, not its transform or a component.
Object& TreeIndex::Pick(const TreeIndex* tree, SceneObject& object, std::string_view key, const ReferenceKind& kind)
{
    if (!key.empty()) {
        Component* component = FindComponent(tree, object, key);
        if (!component || !kind.Accepts(*component))
            Fail("{} has no component \"{}\" that is a {}", object.Path(), key, ShortTypeName(*kind.Id));
        return *component;
    }
    if (kind.Accepts(object))
        return object;
    if (kind.Accepts(object.GetTransform()))
        return object.GetTransform();
    for (Component* component : object.Components()) {
        if (kind.Accepts(*component))
            return *component;
    }
    Fail("{} has no {}", object.Path(), ShortTypeName(*kind.Id));
}

// Splits at the last colon. Without a colon the key is empty, which makes Pick choose by kind.
// Both views point into the reference, so its text must outlive them.
std::pair<std::string_view, std::string_view> TreeIndex::SplitComponentKey(std::string_view reference)
{
    const std::size_t colon = reference.rfind(':');
    if (colon == std::string_view::npos)
        return {reference, {}};
    return {reference.substr(0, colon), reference.substr(colon + 1)};
}

const TreeIndex::Entry* TreeIndex::EntryOf(const TreeIndex* tree, const SceneObject& object)
{
    if (!tree)
        return nullptr;
    const auto entry = tree->_entries.find(object.InstanceId());
    return entry != tree->_entries.end() ? &entry->second : nullptr;
}

// The index can tell "Tree#1" from "Tree#2", which are both named "Tree" when they are made. Once
// the index knows the key, names are not tried.
SceneObject* TreeIndex::FindChild(const TreeIndex* tree, const SceneObject& parent, std::string_view key)
{
    if (const Entry* entry = EntryOf(tree, parent); entry && entry->Children.contains(key))
        return entry->Children.find(key)->second.Get();
    const Transform* child = parent.GetTransform().Find(key);
    return child ? &child->GetObject() : nullptr;
}

// Without an indexed key the type's name must match exactly; the name of a base type finds
// nothing.
Component* TreeIndex::FindComponent(const TreeIndex* tree, const SceneObject& object, std::string_view key)
{
    if (const Entry* entry = EntryOf(tree, object); entry && entry->Components.contains(key))
        return entry->Components.find(key)->second.Get();
    const auto components = object.Components();
    const auto component = std::ranges::find_if(components, [key](Component* c) { return c->GetType().Name == key; });
    return component != components.end() ? *component : nullptr;
}

// Passes this index along with the object, so that the reader can resolve references by the keys
// of the data.
DataReader TreeIndex::ReaderFor(SceneObject& object) const
{
    return DataReader(fmt::format("{}: object \"{}\"", _file, object.Path()), &object, this);
}

void TreeIndex::Build(SceneObject& object, const DataNode& data)
{
    // This reference stays valid while the recursion below adds entries, because inserting into a
    // std::map moves no element.
    Entry& entry = _entries[object.InstanceId()];
    DataReader reader = ReaderFor(object);
    reader.Guard([&] {
        for (const DataNode::Member& member : data.Members()) {
            if (member.Key == Documents::RootOfKey)
                ReadValue(entry.RootOf, member.Value, reader);
            else if (member.Key == "components")
                BuildComponents(object, member.Value, reader);
            else
                reader.Within(member.Key, member.Value,
                              [&] { ReadProperty(object, member.Key, member.Value, reader); });
        }
    });

    // The child is named without its label but filed under the full key, by which ReadFields and
    // FindChild look it up.
    for (const auto& [key, childData] : MembersOf(data, "children")) {
        SceneObject& child = PerEngine<SceneGraph>().NewObject(std::string(WithoutLabel(key)), &object);
        entry.Children.emplace(key, child);
        Build(child, childData);
    }
}

void TreeIndex::BuildComponents(SceneObject& object, const DataNode& components, DataReader& reader)
{
    SceneGraph& scene = PerEngine<SceneGraph>();
    Entry& entry = _entries[object.InstanceId()];
    for (const DataNode::Member& member : components.Members()) {
        reader.Within(member.Key, member.Value, [&] {
            // "enabled" is used up here, and a component without it starts enabled. ReadFields
            // later names it as an extra key, since it is no described field.
            const DataNode* enabled = member.Value.Find("enabled");
            const TypeInfo& type = Types().Get(WithoutLabel(member.Key));
            entry.Components.emplace(member.Key, scene.NewComponent(object, type, !enabled || enabled->AsBool()));
        });
    }
    // Waits until all the listed components exist, because a requirement may be met by one that is
    // written further down.
    for (const DataNode::Member& member : components.Members())
        scene.MeetRequirements(*entry.Components[member.Key]);
}

void TreeIndex::ReadFields(SceneObject& object, const DataNode& data) const
{
    const Entry& entry = _entries.at(object.InstanceId());
    DataReader reader = ReaderFor(object);
    reader.Guard([&] {
        for (const DataNode::Member& member : MembersOf(data, "components")) {
            Component& component = *entry.Components.at(member.Key);
            reader.Within(member.Key, member.Value, [&] {
                // The cast to void* gives the address of the most derived object. The field
                // locators cast that address straight back to the concrete type, and a Component
                // pointer may differ from it under multiple inheritance.
                reader.ReadFields(component.GetType(), dynamic_cast<void*>(&component), member.Value, {"enabled"});
            });
        }
    });
    for (const auto& [key, childData] : MembersOf(data, "children"))
        ReadFields(*entry.Children.at(key), childData);
}

}  // namespace engine
