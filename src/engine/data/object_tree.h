#pragma once

#include "engine/data/data_reader.h"
#include "engine/scene/component.h"

#include <map>

namespace engine {

/// Builds a tree of objects from resolved data, and remembers the keys under which the data wrote them, so that a
/// reference can tell "Tree#1" from "Tree#2".
///
/// The lookups are static because they also serve objects that came from no data: with no index they go by names.
class TreeIndex {
public:
    /// Makes the objects and their components, in no scene and with no field read. Nothing is left on an error.
    TreeIndex(const DataNode& data, std::string_view file);

    SceneObject& Root() const { return *_root; }
    /// Reads the components' fields from the same data.
    void ReadFields(const DataNode& data) const;

    /// The nearest object at or above `object` that is the root of `file`.
    static SceneObject& RootOf(const TreeIndex* tree, SceneObject& object, std::string_view file);
    static SceneObject& Follow(const TreeIndex* tree, SceneObject& start, std::string_view path);
    /// The component of that key; with no key, the object, its transform or its first component that fits.
    static Object& Pick(const TreeIndex* tree, SceneObject& object, std::string_view key, const ReferenceKind& kind);
    /// "./Speaker:AudioSource" gives the path and the key.
    static std::pair<std::string_view, std::string_view> SplitComponentKey(std::string_view reference);

private:
    struct Entry {
        std::vector<std::string> RootOf;
        std::map<std::string, Ref<SceneObject>, std::less<>> Children;
        std::map<std::string, Ref<Component>, std::less<>> Components;
    };

    static const Entry* EntryOf(const TreeIndex* tree, const SceneObject& object);
    static SceneObject* FindChild(const TreeIndex* tree, const SceneObject& parent, std::string_view key);
    static Component* FindComponent(const TreeIndex* tree, const SceneObject& object, std::string_view key);

    DataReader ReaderFor(SceneObject& object) const;
    void Build(SceneObject& object, const DataNode& data);
    void BuildComponents(SceneObject& object, const DataNode& components, DataReader& reader);
    void ReadFields(SceneObject& object, const DataNode& data) const;

    std::string _file;
    Ref<SceneObject> _root;
    std::map<int, Entry> _entries;  // by the object's instance id
};

/// A file's name without its folder and its ending.
std::string_view StemOf(std::string_view path);

}  // namespace engine
