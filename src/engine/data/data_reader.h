#pragma once

#include "engine/core/error.h"
#include "engine/data/data_node.h"
#include "engine/data/type_info.h"

#include <functional>

namespace engine {

class SceneObject;
class TreeIndex;

/// What a reference field accepts.
struct ReferenceKind {
    const std::type_info* Id;
    bool (*Accepts)(const Object& candidate);
};

/// Reads described values from data, and knows where in the data it is.
///
/// Code that reads a value just throws an Error with the reason; Guard adds the file, the object and the field.
class DataReader {
public:
    /// `object` is where relative references start, and `tree` knows the data that it was built from.
    explicit DataReader(std::string place = {}, SceneObject* object = nullptr, const TreeIndex* tree = nullptr);

    /// Runs `read`, and says in any error where it happened.
    void Guard(const std::function<void()>& read);
    /// Runs `read` for the member or list item `step` of the current value.
    void Within(std::string_view step, const DataNode& node, const std::function<void()>& read);

    /// Reads a map into the described fields of `instance`, passing over the `reserved` keys.
    void ReadFields(const TypeInfo& type, void* instance, const DataNode& node,
                    std::initializer_list<std::string_view> reserved = {});
    /// Null for null. See docs/engine/data.md for the forms of a reference.
    Object* ReadReference(const DataNode& node, const ReferenceKind& kind);
    /// Makes the record that the map's "type" names, or a `fallback` when it names none.
    std::shared_ptr<Record> ReadRecord(const DataNode& node, const TypeInfo& fallback, bool (*accepts)(const Record&));

    /// The object that a path starting with "." or "/" leads to.
    SceneObject& FindObject(const DataNode& node, std::string_view path) const;

private:
    Object* FindLocal(const DataNode& node, const ReferenceKind& kind) const;

    std::string _place;
    SceneObject* _object;
    const TreeIndex* _tree;
    std::vector<std::string> _steps;
    std::string _valueFile;
};

/// Redirects references into a tree that is being copied.
class Copier {
public:
    /// Notes that references to `original` are to lead to `copy`. Seal follows the last pair.
    void Add(const Object& original, Object& copy) { _pairs.push_back({original.InstanceId(), &copy}); }
    void Seal();
    void Clear() { _pairs.clear(); }

    /// The copy of an object inside the tree; any other handle as it is.
    ObjectHandle Remap(ObjectHandle handle) const;
    void CopyFields(const TypeInfo& type, void* to, const void* from) const;
    std::shared_ptr<Record> CopyRecord(const Record& from) const;

private:
    struct Pair {
        int OriginalId;
        Object* Copy;
    };

    std::vector<Pair> _pairs;
};

/// Calls the described method of that name, if the component has one, and says whether it had.
bool CallDescribedMethod(Component& target, std::string_view name, const DataNode* argument = nullptr);

}  // namespace engine
